// Functions, shadings and patterns (ISO 32000-1, 7.10 and 8.7).
//
// Handles count from 1 and stay valid as long as the document, on every page. Coordinates are
// always PDF's own, with y growing upward.
#pragma once

#include <inkwell/types.h>

// Functions

enum PL_FunTypeE : int {
    PL_FUNCTION_SAMPLED = 0,
    PL_FUNCTION_EXPONENTIAL = 2,
    PL_FUNCTION_STITCHING = 3,
    PL_FUNCTION_POSTSCRIPT = 4,
};

/// Bits of PL_FunctionTD::given, for the members that may be left out.
enum PL_FunctionFlagE : unsigned char {
    PL_FUNCTION_ORDER = 0x1,
    PL_FUNCTION_ENCODE = 0x2,  ///< A stitching function always has `encode`.
    PL_FUNCTION_DECODE = 0x4,
    PL_FUNCTION_C0 = 0x8,
    PL_FUNCTION_C1 = 0x10,
    PL_FUNCTION_RANGE = 0x20,  ///< Sampled and PostScript functions always have `range`.
};

/// A function of m inputs and n outputs. Arrays that its type does not use are null.
struct PL_FunctionTD {
    PL_FunTypeE type;
    int inputs;     ///< m. For a stitching function, which has one input: how many it joins.
    int outputs;    ///< n
    float* domain;  ///< 2m values; 2 for a stitching function.
    float* range;   ///< 2n values.
    unsigned char given;
    int* size;          ///< Sampled: m values.
    int bitsPerSample;  ///< Sampled: 1, 2, 4, 8, 12, 16, 24 or 32.
    int order;          ///< Sampled: 1 or 3.
    float* encode;      ///< Sampled and stitching: 2m values.
    float* decode;      ///< Sampled: 2n values.
    float* c0;          ///< Exponential: n values.
    float* c1;          ///< Exponential: n values.
    float exponent;     ///< Exponential.
    int* functions;     ///< Stitching: m handles.
    float* bounds;      ///< Stitching: m - 1 values.
    int dataLength;
    const void* data;  ///< The samples or the PostScript program; it stays the caller's.
};

/// Makes a record whose arrays have the right sizes and hold zeros. Fill it, pass it to
/// pl_CreateFunction and release it with pl_FreeFunction.
TABULON_API PL_ERROR pl_InitFunction(C_Pdf* pdf, PL_FunTypeE type, int inputs, int outputs,
                                     PL_FunctionTD** function);
TABULON_API PL_ERROR pl_CreateFunction(C_Pdf* pdf, const PL_FunctionTD* function, int& handle);

/// Only for a record from pl_InitFunction. `*function` becomes null.
TABULON_API PL_ERROR pl_FreeFunction(C_Pdf* pdf, PL_FunctionTD** function);

// Shadings

/// Triangle and Coons meshes (types 4 to 6) are not supported.
enum PL_ShadingTypeE : int {
    PL_SHADING_FUNCTION = 1,
    PL_SHADING_AXIAL = 2,
    PL_SHADING_RADIAL = 3,
    PL_SHADING_TENSOR_MESH = 7,
};

struct PL_ShadingTD {
    PL_ShadingTypeE type;
    ColorSpaceKind colorSpaceKind;  ///< A device space; read when there is no handle.
    int colorSpaceHandle;
    float background[4];  ///< None if all are 0.
    PL_RectangleTD box;   ///< None if all are 0.
    int antiAlias;
    int domainCount;  ///< 0 for the default; else 4 for a function shading and 2 for the others.
    float domain[4];
    bool matrixGiven;  ///< Function shadings only.
    float matrix[6];
    int coordsCount;  ///< Axial: 4 (x0 y0 x1 y1). Radial: 6 (x0 y0 r0 x1 y1 r1).
    float coords[6];
    bool extend[2];

    // Meshes only. Flags take 2, 4 or 8 bits, coordinates 1, 2, 4, 8, 12, 16, 24 or 32, and colour
    // values 1, 2, 4, 8, 12 or 16. `decode` gives the ranges of x, y and each colour component, or
    // of the one parameter of the functions; `data` is not empty.
    int bitsPerFlag;
    int verticesPerRow;
    int bitsPerCoordinate;
    int bitsPerComponent;
    int decodeCount;
    const float* decode;
    int dataLength;
    const void* data;

    int functionCount;  ///< One function, or one for each component. A mesh may have none.
    const int* functions;
};

TABULON_API PL_ERROR pl_CreateShading(C_Pdf* pdf, const PL_ShadingTD* shading, int& handle);

/// Paints the shading over all that the clipping path leaves of the open page, form or pattern.
TABULON_API PL_ERROR pl_Shading(C_Pdf* pdf, int handle);

// Patterns

enum PL_PaintTypeE : int {
    PL_PATTERN_COLORED = 1,
    PL_PATTERN_UNCOLORED = 2,  ///< A stencil, whose colour pl_SetPattern gives.
};

enum PL_TilingTypeE : int {
    PL_TILING_CONSTANT_SPACING = 1,
    PL_TILING_NO_DISTORTION = 2,
    PL_TILING_FASTER = 3,
};

/// A tiling pattern.
struct PL_Pattern1TD {
    PL_PaintTypeE paintType;
    PL_TilingTypeE tilingType;
    PL_RectangleTD box;
    float xStep, yStep;  ///< Not 0.
    bool matrixGiven;
    float matrix[6];
    void* capture;  ///< The library's, from pl_BgnPattern1 to pl_EndPattern1.
};

/// A shading pattern.
struct PL_Pattern2TD {
    int shading;
    bool matrixGiven;
    float matrix[6];
};

/// All that is drawn between these two calls becomes the pattern's cell. The document must be open.
TABULON_API PL_ERROR pl_BgnPattern1(C_Pdf* pdf, PL_Pattern1TD* pattern);
TABULON_API PL_ERROR pl_EndPattern1(C_Pdf* pdf, PL_Pattern1TD* pattern, int& handle);

TABULON_API PL_ERROR pl_CreatePattern2(C_Pdf* pdf, const PL_Pattern2TD* pattern, int& handle);

/// Fills (PL_OP_scn) or strokes (PL_OP_SCN) with a pattern of either kind from now on.
///
/// Only an uncoloured pattern needs `color`, whose components are in the base of the Pattern space
/// chosen with pl_SetColorSpace. If no such space is selected, the colour's own mode is the base.
TABULON_API PL_ERROR pl_SetPattern(C_Pdf* pdf, int handle, PL_OperatorE op,
                                   const PL_ColorTD* color);
