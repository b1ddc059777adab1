#pragma once

// Keeps the C library's allocator to a few arenas. Every libmpv player brings a dozen threads of
// its own (demuxer, decoders, video and audio outputs), and glibc gives threads their own arenas,
// up to eight per processor: the memory one player freed then sat in arenas the next player's
// threads did not use, and a long playlist grew by megabytes an item until each arena had its
// high-water mark. With a few arenas shared by all threads, freed memory is reused.
// Called first in main(), before any thread exists.
void limitMemoryArenas();

// Hands the memory the allocator holds free back to the system. A player that ends frees tens of
// megabytes (decoder and output buffers, the controller's script state) in pieces the next player
// does not necessarily reuse: without this the resident size steps up and down by that much over a
// playlist. Safe on any thread; takes a few milliseconds, so not on the GUI thread.
void returnFreedMemory();
