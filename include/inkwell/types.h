// Types that several families of the PDF writer's interface share.
#pragma once

#include <limits>

#include <inkwell/errors.h>
#include <tabulon/export.h>

/// A document being written: made by pl_Initial, destroyed by pl_Finish or pl_Abort.
class C_Pdf;

/// Content operators. The hundreds digit is the operator's group.
enum PL_OperatorE : int {
    // clang-format off
    // General graphics state, colour and marked content
    PL_OP_d = 0, PL_OP_gs, PL_OP_i, PL_OP_j, PL_OP_J, PL_OP_M, PL_OP_ri, PL_OP_w,
    PL_OP_g, PL_OP_G, PL_OP_k, PL_OP_K, PL_OP_rg, PL_OP_RG, PL_OP_sc, PL_OP_SC, PL_OP_scn,
    PL_OP_SCN, PL_OP_cs, PL_OP_CS, PL_OP_BMC, PL_OP_BDC, PL_OP_EMC, PL_OP_MP, PL_OP_DP,
    // Text
    PL_OP_Tc = 100, PL_OP_Tf, PL_OP_TL, PL_OP_Tr, PL_OP_Ts, PL_OP_Tw, PL_OP_Tz, PL_OP_Tj, PL_OP_TJ,
    PL_OP_Quote, PL_OP_DoubleQuote, PL_OP_Td, PL_OP_TD, PL_OP_Tm, PL_OP_TStar,
    // Special graphics state, shadings and XObjects
    PL_OP_q = 200, PL_OP_Q, PL_OP_cm, PL_OP_sh, PL_OP_Do, PL_OP_PS,
    // Path construction
    PL_OP_c = 300, PL_OP_h, PL_OP_l, PL_OP_m, PL_OP_re, PL_OP_v, PL_OP_y,
    // Path painting; the "Star" variants use the even-odd rule
    PL_OP_f = 400, PL_OP_F, PL_OP_fStar, PL_OP_n, PL_OP_s, PL_OP_S, PL_OP_b, PL_OP_bStar, PL_OP_B,
    PL_OP_BStar,
    // Clipping
    PL_OP_W = 500, PL_OP_WStar,
    // Inline images
    PL_OP_ID = 600,
    // clang-format on
};

/// Colour-space families.
enum ColorSpaceKind : int {
    PL_CS_NONE = 0,  ///< In a colour: no colour at all.
    PL_CS_DEVICE_RGB = -100,
    PL_CS_DEVICE_GRAY = -99,
    PL_CS_DEVICE_CMYK = -98,
    PL_CS_PATTERN = -97,
    PL_CS_SEPARATION = -96,
    PL_CS_CAL_GRAY = -95,
    PL_CS_CAL_RGB = -94,
    PL_CS_LAB = -93,
    PL_CS_ICC_BASED = -92,
};

/// A device colour. Components run from 0 to 1; gray uses one, RGB three and CMYK four.
struct PL_ColorTD {
    ColorSpaceKind mode;
    float c1, c2, c3, c4;
};

struct PL_PointTD {
    float x, y;
};

/// A rectangle by two opposite corners.
struct PL_RectangleTD {
    float x1, y1, x2, y2;
};

/// How a destination shows its page, and which of PL_DestTD's numbers it reads.
enum PL_DestTypeE : int {
    PL_DEST_XYZ = 1,     ///< `left`, `top`, and the zoom in `right`; each may be PL_DEST_UNSET.
    PL_DEST_FIT = 2,     ///< None. Unknown kinds mean this one.
    PL_DEST_FIT_H = 3,   ///< The top edge, in `left`.
    PL_DEST_FIT_V = 4,   ///< `left`.
    PL_DEST_FIT_R = 5,   ///< All four, written in member order.
    PL_DEST_FIT_B = 6,   ///< None.
    PL_DEST_FIT_BH = 7,  ///< The top edge, in `left`.
    PL_DEST_FIT_BV = 8,  ///< `left`.
};

/// In an XYZ destination: leave this value as the viewer has it.
inline constexpr float PL_DEST_UNSET = std::numeric_limits<float>::max();

/// A view of a page.
struct PL_DestTD {
    PL_DestTypeE kind;
    float left, top, right, bottom;
    int page;  ///< From 1. 0 is the current page; a negative number is page 1.
};
