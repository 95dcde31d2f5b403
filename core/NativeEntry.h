#pragma once
// What the host calls when it has loaded the game's library.

class AppDelegate;

// Logs under the tag "main" and creates the one application object, which the
// engine then drives. A second call keeps the first object.
void tumblefordLibraryLoaded();
// The object made by tumblefordLibraryLoaded, or null before it ran.
AppDelegate* tumblefordApplication();
