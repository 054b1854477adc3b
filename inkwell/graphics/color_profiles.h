// The document's ICC profiles.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <inkwell/color.h>

#include "inkwell/graphics/handle_table.h"
#include "inkwell/graphics/reals.h"
#include "inkwell/security/output_intents.h"

namespace inkwell {

struct ColorProfileRecord {
    std::string bytes;
    ProfileFacts facts;
    std::uint32_t version = 0;  ///< The header's field.
    ObjectRef object;           ///< None until the stream has been written.

    auto identity() const { return std::tie(bytes); }

    /// From 2 to 5; each PDF version takes profiles up to some level.
    int ProfileVersionLevel() const;

    /// Two values for each component; none for a colour space that PDF does not know.
    Reals DefaultProfileRange() const;
};

/// Everything from the read position on. A stream holding more than a profile may is refused
/// before it is read: it gives no bytes, which are no profile. A failing stream gives
/// PL_ERR_STREAM_READ.
std::string ReadColorProfileStream(std::istream& stream);

class ColorProfiles : public IntentProfiles {
public:
    explicit ColorProfiles(DocumentCore& core) : core_(core) {}

    /// PL_ERR_PROFILE_LOAD, naming `path` if there is one, for bytes that are no whole profile.
    unsigned LoadColorProfileBuffer(std::string bytes, std::u16string_view path = {});

    /// The same, but 0 for bytes that are no profile.
    unsigned loadIfReadable(std::string bytes);

    const ColorProfileRecord& GetColorProfile(unsigned handle) const { return records_.at(handle); }

    /// PL_OK, or why this document cannot have the profile.
    [[nodiscard]] PL_ERROR CheckColorProfileUsable(unsigned handle) const;
    [[nodiscard]] PL_ERROR CheckColorProfileBuffer(std::string bytes);

    /// Throws what CheckColorProfileUsable finds.
    const ColorProfileRecord& requireUsable(unsigned handle) const;

    PL_ColorProfileInfoTD GetColorProfileInformation(unsigned handle, PL_CPInfoTypeE wanted) const;

    std::optional<ProfileFacts> describeProfile(unsigned handle) const override;
    ObjectRef embedProfile(unsigned handle) override;

private:
    void WriteICCProfileStream(const ColorProfileRecord& profile);

    DocumentCore& core_;
    SharingTable<ColorProfileRecord, PL_ERR_EMPTY_PROFILE> records_;
};

}  // namespace inkwell
