// What qpdf and mutool, as independent readers, make of a PDF file.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "common/bytes.h"

namespace tabulon::test {

struct Rgb {
    int red = 0, green = 0, blue = 0;

    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

/// Whether no component differs by more than `tolerance`.
inline bool isNear(const Rgb& a, const Rgb& b, int tolerance) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                     std::abs(a.blue - b.blue)}) <= tolerance;
}

struct Rendering {
    int width = 0;
    int height = 0;
    Bytes samples;         ///< RGB rows, top first
    std::string warnings;  ///< what mutool complained of

    /// (0, 0) is the top left pixel.
    Rgb at(int x, int y) const;
};

struct RenderOptions {
    int page = 1;
    int dpi = 72;
    std::string password;
};

/// The errors and warnings of `qpdf --check`; empty for a sound file.
std::string qpdfComplaints(const std::string& path, const std::string& password = {});

/// The contents of a file as qpdf encrypts it, with AES-256. `restrictions`: "--extract=n".
std::string qpdfEncrypted(std::string_view pdf, const std::string& userPassword,
                          const std::string& ownerPassword,
                          const std::vector<std::string>& restrictions = {});

/// A page as mutool draws it, without anti-aliasing or colour management.
Rendering render(const std::string& path, const RenderOptions& options = {});

/// The text that mutool finds, as UTF-8.
std::string mutoolText(const std::string& path, const std::string& password = {});

}  // namespace tabulon::test
