// The exports of inkwell/color.h.
#include <inkwell/color.h>

#include "common/unicode.h"
#include "inkwell/api/exported.h"
#include "inkwell/core/file_streams.h"

using namespace inkwell;

namespace {

std::string contentsOfFile(const char* path) {
    return ReadColorProfileStream(*OpenInputFile(&required(path)));
}

template <class Read>
unsigned loadProfile(C_Pdf* pdf, Read&& read, const char* path = nullptr) {
    unsigned handle = 0;
    exported(pdf, [&] {
        handle = pdf->profiles.LoadColorProfileBuffer(read(), tabulon::toUtf16(bytesFrom(path)));
    });
    return handle;
}

/// A failure to read is recorded; the verdict is not.
template <class Read>
PL_ERROR checkProfile(C_Pdf* pdf, Read&& read) {
    PL_ERROR verdict = PL_OK;
    const PL_ERROR failure =
        exported(pdf, [&] { verdict = pdf->profiles.CheckColorProfileBuffer(read()); });
    return failure != PL_OK ? failure : verdict;
}

}  // namespace

unsigned pl_LoadColorProfile(C_Pdf* pdf, const char* path) {
    const auto read = [&] { return contentsOfFile(path); };
    return loadProfile(pdf, read, path);
}

unsigned pl_LoadColorProfile_Stream(C_Pdf* pdf, std::istream& stream) {
    return loadProfile(pdf, [&] { return ReadColorProfileStream(stream); });
}

unsigned pl_LoadColorProfile_Buffer(C_Pdf* pdf, const std::string& bytes) {
    return loadProfile(pdf, [&] { return bytes; });
}

PL_ERROR pl_CheckColorProfile(C_Pdf* pdf, const char* path) {
    return checkProfile(pdf, [&] { return contentsOfFile(path); });
}

PL_ERROR pl_CheckColorProfile_Stream(C_Pdf* pdf, std::istream& stream) {
    return checkProfile(pdf, [&] { return ReadColorProfileStream(stream); });
}

PL_ERROR pl_CheckColorProfile_Buffer(C_Pdf* pdf, const std::string& bytes) {
    return checkProfile(pdf, [&] { return bytes; });
}

PL_ERROR pl_GetColorProfileInformation(C_Pdf* pdf, unsigned profile, PL_CPInfoTypeE wanted,
                                       PL_ColorProfileInfoTD& info) {
    info = {};
    return exported(pdf, [&] { info = pdf->profiles.GetColorProfileInformation(profile, wanted); });
}

PL_ERROR pl_LoadColorSpace(C_Pdf* pdf, const PL_ColorSpaceTD* space, int& handle) {
    return exported(pdf, [&] {
        handle = pdf->colorSpaces.AddColorSpace(
            ColorSpaceRecord::FromApiRecord(required(space), pdf->options.precision));
    });
}

PL_ERROR pl_SetColorSpace(C_Pdf* pdf, int handle, PL_OperatorE op) {
    return exported(pdf, [&] { pdf->colorSpaces.SetColorSpace(handle, op); });
}

PL_ERROR pl_SetDefaultColorSpace(C_Pdf* pdf, PL_DefaultColorTypeE type, int handle) {
    return exported(pdf, [&] { pdf->colorSpaces.SetDefaultColorSpace(type, handle); });
}

PL_ERROR pl_SetGraphState(C_Pdf* pdf, const PL_GraStateTD& state) {
    return exported(pdf, [&] { pdf->extGStates.SetGraphState(state); });
}
