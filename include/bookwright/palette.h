// The 56 colours that colour indexes stand for.
#pragma once

#include <array>
#include <memory>

#include <bookwright/streams.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// Maps the colour indexes 8 to 63 to colours of the form 0xRRGGBB.
class TABULON_API Palette {
public:
    /// Exclusive bounds of the indexes that cells and shapes accept.
    static constexpr int ctBegin = 7;
    static constexpr int ctEnd = 65;
    /// The automatic colour of patterns and borders.
    static constexpr int ctDefault = 64;
    /// The automatic colour of text.
    static constexpr int ctFontDefault = 32767;

    // The entries of the default palette.
    static constexpr int ctBlack = 8;
    static constexpr int ctWhite = 9;
    static constexpr int ctRed = 10;
    static constexpr int ctGreen = 11;
    static constexpr int ctBlue = 12;
    static constexpr int ctYellow = 13;
    static constexpr int ctMagenta = 14;
    static constexpr int ctSyan = 15;
    static constexpr int ctDarkRed = 16;
    static constexpr int ctDarkGreen = 17;
    static constexpr int ctDarkBlue = 18;
    static constexpr int ctDarkYellow = 19;
    static constexpr int ctViolet = 20;
    static constexpr int ctTeal = 21;
    static constexpr int ctGray25 = 22;
    static constexpr int ctGray50 = 23;
    static constexpr int ctPerlWinkle = 24;
    static constexpr int ctPlum = 25;
    static constexpr int ctIvory = 26;
    static constexpr int ctLightTurquoise = 27;
    static constexpr int ctDarkPurple = 28;
    static constexpr int ctCoral = 29;
    static constexpr int ctOceanBlue = 30;
    static constexpr int ctIceBlue = 31;
    static constexpr int ctDarkBlue2 = 32;
    static constexpr int ctPink = 33;
    static constexpr int ctYellow2 = 34;
    static constexpr int ctTurquoise = 35;
    static constexpr int ctViolet2 = 36;
    static constexpr int ctDarkRed2 = 37;
    static constexpr int ctTeal2 = 38;
    static constexpr int ctBlue2 = 39;
    static constexpr int ctSlyBlue = 40;
    static constexpr int ctLightTurquoise2 = 41;
    static constexpr int ctLightGreen = 42;
    static constexpr int ctLightYellow = 43;
    static constexpr int ctPaleBlue = 44;
    static constexpr int ctRose = 45;
    static constexpr int ctLavender = 46;
    static constexpr int ctTan = 47;
    static constexpr int ctLightBlue = 48;
    static constexpr int ctAqua = 49;
    static constexpr int ctLime = 50;
    static constexpr int ctGold = 51;
    static constexpr int ctLightOrange = 52;
    static constexpr int ctOrange = 53;
    static constexpr int ctBlueGray = 54;
    static constexpr int ctGray40 = 55;
    static constexpr int ctDarkTeal = 56;
    static constexpr int ctSeaGreen = 57;
    static constexpr int ctDarkGreen2 = 58;
    static constexpr int ctOliveGreen = 59;
    static constexpr int ctBrown = 60;
    static constexpr int ctPlum2 = 61;
    static constexpr int ctIndigo = 62;
    static constexpr int ctGray80 = 63;

    /// The default palette.
    Palette();
    [[nodiscard]] std::unique_ptr<Palette> clone() const;

    /// The index of the nearest colour; of equally near ones, the lowest.
    [[nodiscard]] int getColorIndex(int red, int green, int blue) const;
    /// These two throw ArgOutOfRange for an index outside 8 to 63.
    [[nodiscard]] int getColor(int index) const;
    void setColor(int index, int rgb);

    /// Only a modified palette is written to the file. setColor() marks it so.
    [[nodiscard]] bool isModified() const { return modified_; }
    void markModified() { modified_ = true; }

    /// Writes the PALETTE record if there is one, unless `sizeOnly`, and returns its size.
    int save(LLOutputStream& out, bool sizeOnly) const;
    /// Reads the body of a PALETTE record. Entries that it lacks keep their colours.
    void read(LLInputStream& in);

private:
    std::array<int, ctDefault - ctBlack> colors_;
    bool modified_ = false;
};

}  // namespace Ledgerloom
