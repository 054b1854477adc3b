// The default configuration, membership policies and visibility expressions.
#include "platform/contentex/interpreter/optional_content.h"

namespace tabulon::platform {
namespace {

// Bounds the groups read from one membership dictionary and the terms visited in one visibility
// expression, so an expression that contains itself still ends.
constexpr int kMaxTerms = 256;

}  // namespace

// Groups are known by the address of their resolved object. Later calls overwrite earlier ones, so
// a group in both ON and OFF ends up off.
OptionalContent::OptionalContent(const CObj& catalog) {
    const CObj& properties = catalog["OCProperties"];
    const CObj& configuration = properties["D"];
    const auto set = [this](const CObj& groups, bool on) {
        for (const CObj& group : groups.items()) states_[&group.resolved()] = on;
    };
    set(properties["OCGs"], !configuration["BaseState"].isName("OFF"));
    set(configuration["ON"], true);
    set(configuration["OFF"], false);
}

// Null and unlisted groups count as on.
bool OptionalContent::isOn(const CObj& group) const {
    const auto state = states_.find(&group);
    return group.isNull() || state == states_.end() || state->second;
}

bool OptionalContent::meetsPolicy(const CObj& membership) const {
    const CObj& listed = membership["OCGs"];
    const std::size_t count = std::min<std::size_t>(listed.size(), kMaxTerms);
    bool anyOn = listed.isDictionary() && isOn(listed);
    bool anyOff = listed.isDictionary() && !anyOn;
    for (std::size_t i = 0; i < count; ++i)
        if (!listed[i].isNull()) (isOn(listed[i]) ? anyOn : anyOff) = true;
    // Without groups to judge, the content is shown. With one group on and one off, AllOn and
    // AllOff fail, while AnyOff and the default hold.
    if (!anyOn && !anyOff) return true;

    const std::string_view policy = membership["P"].name();
    if (policy == "AllOn") return !anyOff;
    if (policy == "AllOff") return !anyOn;
    return policy == "AnyOff" ? anyOff : anyOn;
}

bool OptionalContent::evaluate(const CObj& expression, int& termsLeft) const {
    if (--termsLeft < 0 || !expression.isArray()) return isOn(expression);
    if (expression[0].isName("Not")) return !evaluate(expression[1], termsLeft);
    // One loop serves And and Or: the first term equal to `decisive` settles the result. For And
    // over on and off, `decisive` is false and the second term returns it.
    const bool decisive = expression[0].isName("Or");
    for (std::size_t i = 1; i < expression.size() && termsLeft > 0; ++i)
        if (evaluate(expression[i], termsLeft) == decisive) return decisive;
    return !decisive;
}

bool OptionalContent::isShown(const CObj& condition) const {
    if (condition.isNull()) return true;
    // A visibility expression takes precedence over OCGs and P.
    if (int termsLeft = kMaxTerms; condition["VE"].isArray())
        return evaluate(condition["VE"], termsLeft);
    return condition["OCGs"].isNull() ? isOn(condition) : meetsPolicy(condition);
}

}  // namespace tabulon::platform
