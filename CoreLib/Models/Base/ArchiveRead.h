#pragma once

// What reading one value from an archive gave: the value, nothing usable (a null, a value of another
// kind, an object of an unknown class; the target keeps its initial value), or damaged bytes (the
// whole archive then reads as nothing).
enum class ArchiveRead { Done, Skipped, Damaged };
