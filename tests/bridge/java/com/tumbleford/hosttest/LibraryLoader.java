package com.tumbleford.hosttest;

/**
 * Loads the game's library from Java, as the host does: natives bind to the class
 * loader of the caller of System.load, and only a Java caller has the app's loader.
 */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) { System.load(path); }
}
