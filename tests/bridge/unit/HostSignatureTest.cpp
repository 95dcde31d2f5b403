// Every channel trusts this reading of a signature to build its call: a wrong
// answer would send arguments the host method does not take.
#include <gtest/gtest.h>

#include "bridge/HostSignature.h"

using bridge::HostSignature;
using bridge::HostValueKind;

TEST(HostSignatureTest, ReadsTheShapesTheGameUses) {
    struct Case {
        const char* text;
        std::optional<HostSignature> expected;
    };
    using K = HostValueKind;
    // Arguments may be int or String, and results void, String or boolean. The sets differ: "()I"
    // fails because int is no accepted result, and "(Z)V" because boolean is no accepted argument.
    // The whole text must be used up, so "()VV" fails on its extra letter, and a class name needs
    // its closing semicolon.
    const Case cases[] = {
        {"()V", HostSignature{{}, K::Void}},
        {"(I)V", HostSignature{{K::Int}, K::Void}},
        {"(IIII)V", HostSignature{{K::Int, K::Int, K::Int, K::Int}, K::Void}},
        {"(Ljava/lang/String;)V", HostSignature{{K::Text}, K::Void}},
        {"(I)Ljava/lang/String;", HostSignature{{K::Int}, K::Text}},
        {"()Z", HostSignature{{}, K::Bool}},
        {"(ILjava/lang/String;I)Z", HostSignature{{K::Int, K::Text, K::Int}, K::Bool}},
        {"", std::nullopt},
        {"V", std::nullopt},
        {"()", std::nullopt},
        {"(I", std::nullopt},
        {"()I", std::nullopt},
        {"(V)V", std::nullopt},
        {"(Z)V", std::nullopt},
        {"(J)V", std::nullopt},
        {"([I)V", std::nullopt},
        {"(Ljava/lang/Object;)V", std::nullopt},
        {"(Ljava/lang/String)V", std::nullopt},
        {"()VV", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(bridge::parseHostSignature(c.text), c.expected) << c.text;
}

TEST(HostSignatureTest, ArgumentsMustMatchInCountAndKind) {
    // Arguments are matched by position: ("a", 1) fits, while (1, "a") has the right count but the
    // wrong kind in both places. One too few or one too many is refused as well.
    HostSignature textThenInt{{HostValueKind::Text, HostValueKind::Int}, HostValueKind::Void};
    EXPECT_TRUE(bridge::argumentsFit(textThenInt, {std::string("a"), 1}));
    EXPECT_FALSE(bridge::argumentsFit(textThenInt, {1, std::string("a")}));
    EXPECT_FALSE(bridge::argumentsFit(textThenInt, {std::string("a")}));
    EXPECT_FALSE(bridge::argumentsFit(textThenInt, {std::string("a"), 1, 2}));
    // A default signature takes no arguments, so an empty list fits it.
    EXPECT_TRUE(bridge::argumentsFit(HostSignature{}, {}));
}
