package com.tumbleford.hosttest;

import com.tumbleford.host.AdActivity;
import com.tumbleford.host.AppActivity;
import com.vexilo.sdk.VexiloRewardedAdmob;

/** Calls the game's native methods the way the host does: from Java threads of its own. */
public final class NativeDriver {
    private NativeDriver() {}

    // Registered by the test: reads the key from a store freshly opened on the file.
    private static native boolean savedOnDisk(String key);
    // Registered by the test: sets the key false and saves, so a later true is new.
    private static native void forget(String key);

    private static volatile int rewardFailures = -1;

    /** Runs body on a new thread and waits for it. */
    private static void onNewThread(Runnable body) throws InterruptedException {
        Thread thread = new Thread(body, "host thread");
        thread.start();
        thread.join();
    }

    public static void pauseThenResume() throws InterruptedException {
        onNewThread(() -> {
            AdActivity.Pause();
            AdActivity.Resume();
        });
    }

    public static void rewardWithoutKey() throws InterruptedException {
        onNewThread(() -> AppActivity.RewardPurchased(null));
    }

    public static void rewardEvents() throws InterruptedException {
        onNewThread(() -> {
            VexiloRewardedAdmob.VexiloOnRewardADLoaded();
            VexiloRewardedAdmob.VexiloOnRewardAdFailedToLoad();
            VexiloRewardedAdmob.VexiloOnUserEarnedReward();
        });
    }

    /**
     * Grants count rewards, cycling WatchAdLevel1 to WatchAdLevel10, and checks after
     * each one that it is already on disk; every checkEvery-th key is forgotten first,
     * so that check cannot pass on an earlier grant.
     */
    public static Thread startRewards(int count, int checkEvery) {
        rewardFailures = -1;
        Thread thread = new Thread(() -> {
            int failures = 0;
            for (int index = 0; index < count; ++index) {
                String key = "WatchAdLevel" + (index % 10 + 1);
                if (index % checkEvery == 0) forget(key);
                AppActivity.RewardPurchased(key);
                if (!savedOnDisk(key)) ++failures;
            }
            rewardFailures = failures;
        }, "reward thread");
        thread.start();
        return thread;
    }

    /** Reads a settings key from a host thread, as the host would; "(null)" when the game answers null. */
    public static String readSettingFromHostThread(String key) throws InterruptedException {
        String[] value = new String[1];
        onNewThread(() -> value[0] = AppActivity.ReadSetting(key));
        return value[0] == null ? "(null)" : value[0];
    }

    /** -1 while the reward thread runs, then the number of rewards not yet on disk. */
    public static int rewardFailures() { return rewardFailures; }
}
