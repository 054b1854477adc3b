// The structure tree, its marked content and its attributes.
#include <sstream>

#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

// Builds small tagged documents through the pl_* calls and compares what outside readers find in
// the closed file with the nesting that the calls described. A handle from begin, group or marked
// names an element until end closes it, and elements must be closed from the innermost outwards.
// The structure tree, the parent tree and the page content are read separately, because an
// identifier has to agree in all three. Those readers open the file itself, so a test closes the
// document before it asks for an outline, owners or content.
class Tagged : public testing::Test {
protected:
    // Members are initialised before this body runs, so pdf already holds a document, and tagged
    // mode is on before a test opens it.
    Tagged() { pl_SetTaggedPdfMode(pdf, true); }

    // The vector is taken by value so that its data outlives the call, which gets only a pointer
    // and a count. EXPECT is used because ASSERT cannot return from a function with a result;
    // after a failure the test goes on with whatever handle was left, 0 if none was written.
    unsigned begin(const PL_MK_StdElemTD& element, std::vector<unsigned> attributes = {}) {
        unsigned handle = 0;
        EXPECT_EQ(pl_BgnMKContent(pdf, element,
                                  {attributes.data(), static_cast<int>(attributes.size())}, handle),
                  PL_OK);
        return handle;
    }

    // Parent 0 puts the element under the innermost open one. The last field tells whether the
    // element marks content itself: a group has no identifier of its own, while marked opens a
    // sequence on the current page and so needs one.
    unsigned group(StructType type, unsigned parent = 0) { return begin({type, parent, false}); }
    unsigned marked(StructType type, unsigned parent = 0) { return begin({type, parent, true}); }
    void end(unsigned handle) { EXPECT_EQ(pl_EndMKContent(pdf, handle), PL_OK); }

    /// The tree as nested lists of types and identifiers. A child that does not name its parent
    /// shows as "?".
    std::string outline() const {
        // Each element becomes a list that starts with its type. A plain integer is an identifier
        // on the element's own page; a reference with a page becomes a pair, so (0, 1) is
        // identifier 0 on the second page, as pages count from 0 here. K may be a list, a single
        // kid or absent, and is made a list before the recursion.
        return pdf.query(
            "(show := lambda e: [e.S or 'root'] + [k if type(k) is int else (k.MCID, [p is k.Pg "
            "for p in pages].index(True)) if k.Type == '/MCR' "
            "else k.Type if k.Type == '/OBJR' else show(k) if k.P is e else '?' "
            "for k in (e.K if type(e.K) is list else [] if e.K is None else "
            "[e.K])])(root.StructTreeRoot)");
    }

    /// For each page, the types of the elements that the parent tree gives for its identifiers.
    std::string owners() const {
        // Nums alternates keys and values, and keys may be skipped, so the page's key is searched
        // for instead of being used as an index. With the keys 0, 2 and 3, key 2 is at index 1
        // among the keys and its value at 2 * 1 + 1 = 3.
        return pdf.query(
            "(nums := root.StructTreeRoot.ParentTree.Nums) and "
            "[[e.S for e in nums[2 * nums[::2].index(p.StructParents) + 1]] for p in pages]");
    }

    // Version 1.5 instead of the class's default 1.4, because some layout attributes checked below
    // exist only from 1.5 on.
    TestPdf pdf{PL_PDF_1_5};
};

TEST_F(Tagged, EveryIdentifierLeadsBackToItsElement) {
    pl_SetObjOpt(pdf, true);
    pdf.openWithPage();
    const unsigned section = group(PL_ST_SECT);
    const unsigned paragraph = marked(PL_ST_P);
    end(marked(PL_ST_QUOTE));
    end(marked(PL_ST_LINK));
    // Ends the paragraph's sequence on this page but keeps the element open, so that the same
    // handle can mark more content on the next page.
    pl_EndMKContentLeaf(pdf, paragraph);
    pdf.nextPage();
    // Identifiers start again at 0 on each page. The paragraph's second part is therefore
    // identifier 0 of page index 1, and the tree must name the page with it.
    pl_BgnMKContentLeaf(pdf, paragraph);
    end(paragraph);
    end(section);
    // A page without marked content still has to be found in the parent tree, with an empty list.
    pdf.nextPage();
    ASSERT_TRUE(pdf.closesSoundly());

    EXPECT_EQ(outline(),
              "['root', ['/Document', ['/Sect', ['/P', 0, ['/Quote', 1], ['/Link', 2], (0, 1)]]]]");
    EXPECT_EQ(owners(), "[['/P', '/Quote', '/Link'], ['/P'], []]");
    // The tag in the content need not be the element's type: the quote is marked as /Span here,
    // while the tree and the parent tree call it /Quote.
    EXPECT_EQ(pdf.content(1),
              "/P << /MCID 0 >> BDC /Span << /MCID 1 >> BDC EMC /Link << /MCID 2 >> BDC EMC EMC");
    EXPECT_EQ(pdf.content(2), "/P << /MCID 0 >> BDC EMC");
    EXPECT_EQ(pdf.query("root.MarkInfo.Marked, pages[0].Tabs, root.StructTreeRoot.K.K[0].Lang"),
              "(True, '/S', 'EN')");
}

/// The marked-content sequences of a content stream with the strings shown in them, as
/// "/Tag[(text)...]"; or where a text object and a sequence cross.
std::string markedText(const std::string& content) {
    // Keeps a stack of the open text objects and sequences, since each must close inside the one
    // that encloses it. Tokens are split at white space, so the strings shown must contain no
    // spaces, and only strings that stand alone, not those in a TJ array, are picked up.
    std::istringstream tokens(content);
    std::vector<std::string> open;
    std::string shape, tag;
    int dictionaryDepth = 0;
    for (std::string token; tokens >> token;) {
        if (token == "<<" || token == ">>") {
            // Names inside a property list are not tags. In "/P << /MCID 0 >> BDC" the depth is 1
            // at /MCID, so the tag is still /P when BDC arrives.
            dictionaryDepth += token == "<<" ? 1 : -1;
        } else if (token.starts_with('/') && dictionaryDepth == 0) {
            // Other operators take names too, such as the font of Tf, but the last name before BDC
            // or BMC is the one that counts.
            tag = token;
        } else if (token == "BT" || token == "BDC" || token == "BMC") {
            // BMC goes on the stack as "BDC" because EMC closes both kinds.
            open.push_back(token == "BT" ? "BT" : "BDC");
            if (token != "BT") shape += tag + '[';
        } else if (token == "ET" || token == "EMC") {
            // For "BT /P BMC ET" the top of the stack is "BDC" when ET comes, so the result is
            // "crossed at ET after /P[". An end without a beginning is reported the same way.
            if (open.empty() || open.back() != (token == "ET" ? "BT" : "BDC"))
                return "crossed at " + token + " after " + shape;
            open.pop_back();
            if (token == "EMC") shape += ']';
        } else if (token.starts_with('(')) {
            shape += token;
        }
    }
    return open.empty() ? shape : "left open after " + shape;
}

TEST_F(Tagged, MarkedContentAndTextObjectsNest) {
    pdf.openWithPage();
    selectFont(pdf, u"Helvetica", 10);
    const unsigned paragraph = marked(PL_ST_P);
    pl_TextTo(pdf, 10, 150);
    pl_ShowTextU(pdf, u"one");
    const unsigned span = marked(PL_ST_SPAN);
    pl_ShowTextU(pdf, u"two");
    // An empty artifact in the middle of a line: it must interrupt the span's text without ending
    // the span.
    end(begin({.type = PL_ST_ARTIFACT, .markContent = true}));
    pl_ShowTextU(pdf, u"three");
    end(span);
    // PDF allows no q or Q inside a text object, so the text has to be interrupted here while the
    // paragraph's sequence stays open around it.
    pl_PushState(pdf);
    pl_ShowTextU(pdf, u"four");
    pl_PopState(pdf);
    pl_ShowTextU(pdf, u"five");
    end(paragraph);
    const unsigned heading = marked(PL_ST_H1);
    pl_TextTo(pdf, 10, 100);
    pl_ShowTextU(pdf, u"six");
    pdf.nextPage();  // The page ends with the heading and its text still open.
    end(heading);
    ASSERT_TRUE(pdf.closesSoundly());
    // The heading is marked with /P in the content, and only the parent tree, checked next, shows
    // that it is an /H1.
    EXPECT_EQ(markedText(pdf.content(1)),
              "/P[(one)/Span[(two)/Artifact[](three)](four)(five)]/P[(six)]");
    EXPECT_EQ(owners(), "[['/P', '/Span', '/H1'], []]");
}

TEST_F(Tagged, ThePagesEndClosesWhatIsStillMarked) {
    pdf.openWithPage();
    pl_PushState(pdf);
    const unsigned figure = marked(PL_ST_FIGURE);
    // The states saved before and within the figure are both left open, so the end of the page has
    // to close three things in the reverse of their order: the inner state, the sequence, the
    // outer state.
    pl_PushState(pdf);
    pdf.nextPage();
    // The element is still open but its sequence ended with the first page, so this rectangle must
    // come out unmarked.
    pdf.fillRect(1, 2, 3, 4);
    end(figure);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(1), "q /Figure << /MCID 0 >> BDC q Q EMC Q");
    EXPECT_EQ(pdf.content(2), "1 2 3 4 re f");
}

TEST_F(Tagged, PseudoElementsMarkContentButStayOutOfTheTree) {
    pdf.openWithPage();
    const unsigned division = group(PL_ST_DIV);
    // Pseudo-elements write a sequence even when they are begun without asking for marked content,
    // as the reversed characters below are.
    const unsigned artifact =
        begin({.type = PL_ST_ARTIFACT,
               .artifact = {7, PL_ARTIFACT_PAGE, {1, 2, 3, 4}, PL_EDGE_TOP | PL_EDGE_LEFT}});
    // Neither a heading begun while the artifact is open nor one that names it as parent may hang
    // from it: both belong to the division, the nearest element that is in the tree.
    end(group(PL_ST_H1));
    end(group(PL_ST_H2, artifact));
    end(artifact);
    end(group(PL_ST_REVERSED_CHARS));
    end(group(PL_ST_H3));
    end(division);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(outline(), "['root', ['/Document', ['/Div', ['/H1'], ['/H2'], ['/H3']]]]");
    EXPECT_EQ(pdf.content(),
              "/Artifact << /Attached [ /Top /Left ] /Type /Page /BBox [ 1 2 3 4 ] >> BDC EMC "
              "/ReversedChars BMC EMC");
}

TEST_F(Tagged, TheRootListsEveryElementWithoutAParent) {
    // An element that marks no content may begin before there is a page. As the test names its own
    // document element, none is added around the elements that follow.
    const unsigned document =
        begin({.type = PL_ST_DOCUMENT, .title = u"表", .alternateText = u"alt", .language = ""});
    pdf.openWithPage();
    end(marked(PL_ST_P));
    end(document);
    // The document element has ended, so the note becomes a second kid of the root, and K is an
    // array.
    end(marked(PL_ST_NOTE));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(outline(), "['root', ['/Document', ['/P', 0]], ['/Note', 1]]");
    EXPECT_EQ(
        pdf.query("[root.StructTreeRoot.K[0].get(key) for key in ['T', 'Alt', 'Lang', 'Pg']]"),
        "['表', 'alt', None, None]");
}

TEST_F(Tagged, AnAnnotationsKeyLeadsToItsElement) {
    pdf.openWithPage();
    // A bare dictionary is enough, as only its object number is needed. It must really be written,
    // or the tree's reference to it would dangle.
    const ObjectRef annotation = pdf->objects.add(
        ObjectKind::Annotation, [&] { pdf->tokens.dictionary().name("Type", "Annot"); });
    // Without an open element there is nothing to hold the annotation, and no key is given out.
    EXPECT_EQ(pdf->structure.AddKid(0, annotation, 0), std::nullopt);
    group(PL_ST_LINK);
    // The withdrawn kid has used up key 1, so the next one gets 2. Its object is never written;
    // had the kid stayed in the tree, closesSoundly would report a dangling reference.
    pdf->structure.withdrawKid(*pdf->structure.AddKid(0, pdf->objects.NewObjectNumber(), 0));
    EXPECT_EQ(pdf->structure.AddKid(0, annotation, 0), 2);
    pdf.nextPage();
    end(marked(PL_ST_SPAN));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(outline(), "['root', ['/Document', ['/Link', '/OBJR', ['/Span', 0]]]]");
    // Key 0 belongs to the first page, 2 to the annotation and 3 to the second page. nums[3] is
    // the value that follows key 2.
    EXPECT_EQ(pdf.query("(nums := root.StructTreeRoot.ParentTree.Nums)[::2], nums[3].S"),
              "([0, 2, 3], '/Link')");
    EXPECT_EQ(owners(), "[[], ['/Span']]");
}

TEST_F(Tagged, RefusesWhatWouldBreakTheTree) {
    unsigned handle = 0;
    // Marking content needs a page to mark it on, and none is open yet.
    EXPECT_EQ(pl_BgnMKContent(pdf, {PL_ST_P, 0, true}, {}, handle), PL_ERR_CALL_ORDER);
    pdf.openWithPage();
    const unsigned list = group(PL_ST_L);
    const unsigned item = marked(PL_ST_LI);
    const unsigned artifact = group(PL_ST_ARTIFACT);
    EXPECT_EQ(pl_ActivateMKElement(pdf, artifact), 3105);
    end(artifact);
    // The item is still open inside the list, so the list cannot end first. The item itself gets
    // the same code further down, once it has ended.
    EXPECT_EQ(pl_EndMKContent(pdf, list), 3101);
    EXPECT_EQ(pl_EndMKContentLeaf(pdf, list), 3101);
    end(item);
    EXPECT_EQ(pl_EndMKContent(pdf, item), 3101);
    EXPECT_EQ(pl_ActivateMKElement(pdf, item), 3104);
    // No element ever got the handle 9, so it can neither be resumed nor serve as a parent.
    EXPECT_EQ(pl_BgnMKContentLeaf(pdf, 9), 3103);
    EXPECT_EQ(pl_BgnMKContent(pdf, {PL_ST_DOCUMENT, 9}, {}, handle), 3103);
    EXPECT_EQ(pl_BgnMKContent(pdf, {StructType(52)}, {}, handle), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(
        pl_BgnMKContent(pdf, {.type = PL_ST_ARTIFACT, .artifact = {1, PL_MK_ArtifactTypeE(3)}}, {},
                        handle),
        PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_LoadListAttr(pdf, {PL_MK_ListNumberingE(9)}, handle), PL_ERR_INVALID_PARAMETER);
    // A cell spans one row and one column at least.
    EXPECT_EQ(pl_LoadTblAttr(pdf, {-1, 1, PL_SCOPE_ROW}, handle), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_LoadTblAttr(pdf, {1, 0, PL_SCOPE_ROW}, handle), PL_ERR_INVALID_PARAMETER);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The refused calls have left no trace in the tree, and the artifact is absent as well.
    EXPECT_EQ(outline(), "['root', ['/Document', ['/L', ['/LI', 0]]]]");
}

TEST_F(Tagged, NeedsTaggedMode) {
    pl_SetTaggedPdfMode(pdf, false);
    pdf.openWithPage();
    unsigned handle = 0;
    EXPECT_EQ(pl_LoadListAttr(pdf, {}, handle), 3102);
    // With this option the calls for elements succeed even though tagging is off, and write
    // nothing: the page does not even get a content stream.
    pl_SetTaggedPdfOpt(pdf, PL_TAGGED_IGNORE);
    end(marked(PL_ST_P));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("root.MarkInfo, root.StructTreeRoot, pages[0].Contents"),
              "(None, None, None)");
}

TEST_F(Tagged, WritesEachAttributeObjectInUseOnce) {
    constexpr PL_ColorTD red = {PL_CS_DEVICE_RGB, 1, 0, 0, 0};
    // The flags decide which of the common fields and the width are written. Four equal border
    // colours or paddings shrink to one value in the file, while the four different border styles
    // stay an array.
    const PL_MK_StdLayoutAttr_BlseTD block = {
        .common = {.flags = PL_ATTR_PLACEMENT | PL_ATTR_BORDER_COLOR | PL_ATTR_BORDER_STYLE |
                            PL_ATTR_PADDING,
                   .placement = PL_PLACEMENT_BLOCK,
                   .borderColor = {red, red, red, red},
                   .borderStyle = {PL_MK_BORDER_SOLID, PL_MK_BORDER_NONE, PL_MK_BORDER_DOTTED,
                                   PL_MK_BORDER_OUTSET},
                   .padding = {2, 2, 2, 2}},
        .spaceAfter = 6,
        .textAlign = PL_TEXT_ALIGN_JUSTIFY,
        .widthIsAuto = true,
        .flags = PL_ATTR_WIDTH};
    // The placement is set without its flag, and accordingly no Placement is expected in the
    // output.
    PL_MK_StdLayoutAttr_IllueTD floating = {
        .blockPart = {.common = {.placement = PL_PLACEMENT_START}}};
    std::vector<unsigned> handles(6);
    pl_LoadLayoutAttr_BLSE(pdf, block, handles[0]);
    pl_LoadTblAttr(pdf, {2, 1, PL_SCOPE_COLUMN}, handles[1]);
    pl_LoadLayoutAttr_BLSE(pdf, block, handles[2]);
    pl_LoadLayoutAttr_ILLUE(pdf, floating, handles[3]);
    // The changed record differs from the one loaded before it, so it gets a handle of its own,
    // whereas the repeated block record gets its first handle, 1, again.
    floating.inlinePart = {
        .lineHeight = 14, .lineHeightKind = PL_LINE_HEIGHT_VALUE, .rubyPosition = PL_RUBY_WARICHU};
    pl_LoadLayoutAttr_ILLUE(pdf, floating, handles[4]);
    pl_LoadListAttr(pdf, {PL_LIST_DISC}, handles[5]);
    EXPECT_THAT(handles, testing::ElementsAre(1, 2, 1, 3, 4, 5));

    pdf.openWithPage();
    // 0 and 77 are not handles of loaded attributes. They are passed over without an error, which
    // closesSoundly would report.
    end(begin({PL_ST_TD}, {1, 2, 0, 77}));
    end(begin({PL_ST_FIGURE}, {4}));
    ASSERT_TRUE(pdf.closesSoundly());
    // Attribute objects 3 and 5 were loaded but no element uses them, so they are left out. Each
    // name ends in its handle.
    EXPECT_EQ(pdf.query("list(root.StructTreeRoot.ClassMap)"),
              "['IllustrationProp4', 'LayoutProp1', 'TableProp2']");
    EXPECT_EQ(pdf.query("root.StructTreeRoot.K.K[0].A"),
              "[{'BorderColor': [1, 0, 0], 'BorderStyle': ['/Solid', '/None', '/Dotted', "
              "'/Outset'], 'O': '/Layout', 'Padding': 2, "
              "'Placement': '/Block', 'SpaceAfter': 6, 'TextAlign': '/Justify', 'Width': '/Auto'}, "
              "{'ColSpan': 1, 'O': '/Table', 'RowSpan': 2, 'Scope': '/Column'}]");
    // A single attribute object stands alone, whereas the two of the cell above form an array.
    EXPECT_EQ(pdf.query("root.StructTreeRoot.K.K[1].A"),
              "{'LineHeight': 14, 'O': '/Layout', 'RubyPosition': '/Warichu'}");
}

TEST_F(Tagged, LeavesOutAttributesThatTheVersionLacks) {
    // Takes the fixture's 1.5 back to 1.4, before the document is opened. Color and RubyAlign came
    // with 1.5, so only the baseline shift of the three survives.
    pl_SetPdfVersion(pdf, PL_PDF_1_4);
    unsigned attributes = 0;
    pl_LoadLayoutAttr_ILSE(
        pdf, {.common = {.flags = PL_ATTR_COLOR}, .baselineShift = 3, .rubyAlign = PL_RUBY_END},
        attributes);
    pdf.openWithPage();
    end(begin({PL_ST_SPAN}, {attributes}));
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("root.StructTreeRoot.K.K[0].A"),
              "{'BaselineShift': 3, 'LineHeight': '/Normal', 'O': '/Layout'}");
}

}  // namespace
}  // namespace inkwell::test
