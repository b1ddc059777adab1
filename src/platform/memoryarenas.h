#pragma once

// Keeps the C library's allocator to a few arenas. Every libmpv player brings a dozen threads of
// its own (demuxer, decoders, video and audio outputs), and glibc gives threads their own arenas,
// up to eight per processor: the memory one player freed then sat in arenas the next player's
// threads did not use, and a long playlist grew by megabytes an item until each arena had its
// high-water mark. With a few arenas shared by all threads, freed memory is reused.
// Called first in main(), before any thread exists.
void limitMemoryArenas();
