package com.tumbleford.host;

import com.tumbleford.hosttest.HostRecorder;

/** Stand-in for the connectivity class. */
public final class NetworkStatus {
    private NetworkStatus() {}

    public static boolean isConnectedToInternet() {
        HostRecorder.record("isConnectedToInternet");
        return HostRecorder.flag("isConnectedToInternet");
    }
}
