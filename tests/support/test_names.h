#pragma once
// Names for the cases of parameterised tests, made from a case's own text.

#include <cctype>
#include <string>

// The text with every character that is neither a letter nor a digit
// replaced by '_', as test names must be.
inline std::string testNameOf(std::string text)
{
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return text;
}

// Names each case of a TEST_P suite after its `what` member.
struct NamedAfterWhat {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return testNameOf(info.param.what);
    }
};

// Names each case of a TEST_P suite after its `name` member.
struct NamedAfterName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return testNameOf(info.param.name);
    }
};

// Names each case of a TEST_P suite after its `label` member.
struct NamedAfterLabel {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return testNameOf(info.param.label);
    }
};
