// The record numbers of BIFF8 [MS-XLS], and the constants that its writer and reader share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Ledgerloom {

enum class RecordId : std::uint16_t {
    Eof = 0x000A,
    CalcCount = 0x000C,
    CalcMode = 0x000D,
    Precision = 0x000E,
    RefMode = 0x000F,
    Delta = 0x0010,
    Iteration = 0x0011,
    Protect = 0x0012,
    Password = 0x0013,
    Header = 0x0014,
    Footer = 0x0015,
    WindowProtect = 0x0019,
    HorizontalPageBreaks = 0x001B,
    Selection = 0x001D,
    Date1904 = 0x0022,
    LeftMargin = 0x0026,
    RightMargin = 0x0027,
    TopMargin = 0x0028,
    BottomMargin = 0x0029,
    PrintHeaders = 0x002A,
    PrintGridLines = 0x002B,
    FilePass = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    Backup = 0x0040,
    CodePage = 0x0042,
    DefColWidth = 0x0055,
    WriteAccess = 0x005C,
    Obj = 0x005D,
    SaveRecalc = 0x005F,
    ColInfo = 0x007D,
    Guts = 0x0080,
    WsBool = 0x0081,
    GridSet = 0x0082,
    HCenter = 0x0083,
    VCenter = 0x0084,
    BoundSheet = 0x0085,
    Country = 0x008C,
    HideObj = 0x008D,
    Palette = 0x0092,
    StandardWidth = 0x0099,
    FnGroupCount = 0x009C,
    Setup = 0x00A1,
    MulRk = 0x00BD,
    MulBlank = 0x00BE,
    Mms = 0x00C1,
    DbCell = 0x00D7,
    BookBool = 0x00DA,
    Xf = 0x00E0,
    InterfaceHdr = 0x00E1,
    InterfaceEnd = 0x00E2,
    MergedCells = 0x00E5,
    MsoDrawingGroup = 0x00EB,
    MsoDrawing = 0x00EC,
    PhoneticInfo = 0x00EF,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    ExtSst = 0x00FF,
    TabId = 0x013D,
    UseSelfs = 0x0160,
    Dsf = 0x0161,
    Prot4Rev = 0x01AF,
    RefreshAll = 0x01B7,
    HLink = 0x01B8,
    Prot4RevPass = 0x01BC,
    RecalcId = 0x01C1,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Row = 0x0208,
    Index = 0x020B,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Format = 0x041E,
    Bof = 0x0809,
};

constexpr std::size_t kRecordHeaderSize = 4;
constexpr std::size_t kMaxRecordBody = 8224;
constexpr int kMaxUInt16 = 0xFFFF;

constexpr std::uint16_t kBiff8 = 0x0600;
enum class Substream : std::uint16_t { Globals = 0x0005, Worksheet = 0x0010 };

constexpr double kTwipsPerPoint = 20;
/// Column widths are stored in this many parts of a character.
constexpr double kWidthSteps = 256;

/// Format ids below this are built in, and need no FORMAT record.
constexpr int kFirstUserFormatId = 164;

/// The width of a string's character count.
enum class CountWidth { Byte, Word };

/// A rich-text run as the file holds it.
struct StoredRun {
    std::uint16_t position;
    std::uint16_t fontIndex;

    bool operator==(const StoredRun&) const = default;
};

// The option byte of a string.
constexpr std::uint8_t kWideCharacters = 0x01;
constexpr std::uint8_t kHasPhoneticData = 0x04;
constexpr std::uint8_t kHasRuns = 0x08;

// The two low bits of an RK number; the other 30 are an integer or the top of a double.
constexpr std::uint32_t kRkInHundredths = 0x1;
constexpr std::uint32_t kRkIsInteger = 0x2;
constexpr int kRkFlagBits = 2;

// The options of a ROW record, and the part of its last word that is an XF index.
constexpr std::uint16_t kRowHidden = 0x0020;
constexpr std::uint16_t kRowHasOwnHeight = 0x0040;
constexpr std::uint16_t kRowHasStyle = 0x0080;
constexpr std::uint16_t kRowReserved = 0x0100;
constexpr std::uint16_t kRowXfMask = 0x0FFF;

}  // namespace Ledgerloom
