// ICC profiles for tests, made with Little CMS.
#pragma once

#include <string>

#include <lcms2.h>

namespace inkwell::test {

/// The bytes of `profile`, which is closed.
inline std::string profileBytes(cmsHPROFILE profile, double version) {
    cmsSetProfileVersion(profile, version);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, 0);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

inline std::string srgbProfile(double version = 2.1) {
    return profileBytes(cmsCreate_sRGBProfile(), version);
}

}  // namespace inkwell::test
