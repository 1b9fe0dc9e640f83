// The enrolled signature on the device: the file "iseal.dat" in the folder of
// the system library coredll.dll (\Windows on a standard device).
#pragma once

#include <memory>

#include "engine/SampleSet.h"
#include "windows.h"

// The template file's full path, into `path` (MAX_PATH wide characters).
void TemplatePath(WCHAR* path);

// The three enrolled samples of the file at `path`, or none when the file
// cannot be opened for reading and update (missing or read-only) or does not
// hold exactly three well-formed samples of 100 to 1024 points: a damaged
// template is never verified against. Directions are left 0; the pad's
// template adoption computes them. Only `path` itself is read, and nothing
// is written: every program sees the same template.
std::unique_ptr<SampleSet> ReadTemplateFile(LPCWSTR path);

// Replaces the template at `path` with enrolled slots 0..2 of `samples`: the
// text goes to a temporary beside it ("iseal.dat.new", a leftover of an
// earlier write deleted first) and takes the template's place in one step
// once it is complete, so a failed write or a crash leaves the previous
// template or the new one, whole. Returns whether the new template is in
// place.
BOOL WriteTemplateFile(LPCWSTR path, const SampleSet& samples);

// Removes the template; true when no template is left at `path`.
BOOL DeleteTemplateFile(LPCWSTR path);
