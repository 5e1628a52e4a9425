// The same pages drawn by the GDI stand-in: the pixels of an image device context and, from its record
// of calls, the box of every TextOutA (origin, advance, font height).
#pragma once

#include "gdi_probes.h"
#include "page_files.h"
#include "page_states.h"

#include <string>
#include <vector>

namespace linux_pages {

bool DrawLinuxPage(const std::string& moduleFile, const page_states::PageState& state, page_states::PageSize size,
                   page_files::PageImage* image, std::vector<page_files::Box>* boxes, std::string* error);

// A probe drawn on a black image device context of its size, with its text boxes.
page_files::PageImage DrawLinuxProbe(const gdi_probes::Probe& probe, std::vector<page_files::Box>* boxes);

// Writes a page as PNG (cairo), for a person to look at.
bool WritePng(const page_files::PageImage& image, const std::string& path, std::string* error);

}  // namespace linux_pages
