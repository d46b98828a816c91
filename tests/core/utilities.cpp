/*
 * Checks three helpers: converting a laboratory value between units, filtering typed keys, and
 * enlarging a window. Only the conversion needs the database fixture, because it takes its
 * operator from tbCoLabValues and depends on the request loaded before.
 */
#include "support/LabTest.h"

#include <QScreen>

namespace ostravel {
namespace {

using Utilities = LabTest;

TEST_F(Utilities, ConvertsBetweenUnits) {
    using enum Conversion;
    // With operator *, ToConventional multiplies (5 * 2 = 10) and ToSI divides (5 / 2 = 2.5).
    // Results keep at most four decimals, halves rounded away from zero. An empty operator hands
    // back even text unchanged; otherwise a factor or value that is no usable number gives an
    // empty string.
    const struct {
        const char *operation, *factor, *value;
        Conversion direction;
        const char* expected;
    } cases[] = {
        {"*", "2", "5", ToConventional, "10"},
        {"*", "2", "5", ToSI, "2.5"},
        {"/", "3", "1", ToConventional, "0.3333"},
        {"", "3", "1", ToSI, "3"},
        {"*", "1", "2.00005", ToSI, "2.0001"},
        {"*", "1", "-2.00005", ToSI, "-2.0001"},
        {"", "0", "text", ToSI, "text"},
        {"*", "0", "5", ToSI, ""},
        {"*", "Factor", "5", ToSI, ""},
        {"*", "", "5", ToSI, ""},
        {"*", "2", "<5", ToSI, ""},
    };
    Load_Request("50001");
    for (const auto& each : cases) {
        sql("update tbCoLabValues set Operator = ?", {each.operation});
        EXPECT_EQ(Convert_Value(each.factor, each.value, "501", each.direction), each.expected)
            << each.value << each.operation << each.factor;
    }
    // The operator is still * here, so 2 and 5 would give 2.5 as above; the form type alone
    // empties the result.
    sharedState().strFormType = "7";
    EXPECT_EQ(Convert_Value("2", "5", "501", ToSI), "");
}

TEST(FilterKey, PassesListedCharactersInEitherCase) {
    EXPECT_EQ(Filter_Key('A', "abc.", false), 'A');
    EXPECT_EQ(Filter_Key('\b', "abc.", true), '\b');
    EXPECT_TRUE(Filter_Key('\b', "abc.", false).isNull());
    EXPECT_TRUE(Filter_Key('d', "abc.", true).isNull());
}

TEST(ResizeForm, GrowsByWholeFactorsAndStaysOnTheScreen) {
    QWidget window;
    const QSize screen = window.screen()->availableSize();
    // Doubling 0.75 of the screen would not fit, so it stays; 0.39 fits twice but not three times;
    // three screens shrink to one.
    const std::pair<QSize, QSize> cases[] = {
        {screen * 0.75, screen * 0.75}, {screen * 0.39, screen * 0.39 * 2}, {screen * 3, screen}};
    for (const auto& [before, after] : cases) {
        window.resize(before);
        Resize_Form(&window);
        EXPECT_EQ(window.geometry(), QRect({0, 0}, after));
    }
}

} // namespace
} // namespace ostravel
