package com.tumbleford.hostbare;

/** A host activity without any of the methods the game calls: an older host. */
public final class AppActivity {
    private AppActivity() {}
}
