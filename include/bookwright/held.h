// How the model keeps an object that a caller hands over with an "own" flag.
#pragma once

#include <memory>
#include <utility>
#include <variant>

namespace Ledgerloom {

/// Nothing, or an object that is borrowed from the caller, owned, or shared with other holders.
/// A copy clones an owned object and refers to the same borrowed or shared one.
template <typename T>
class Held {
public:
    Held() = default;
    Held(const Held& other) {
        if (other.isOwned())
            object_ = std::make_unique<T>(*other.get());
        else if (const auto* shared = std::get_if<Shared>(&other.object_))
            object_ = *shared;
        else
            object_ = other.get();
    }
    Held& operator=(const Held& other) { return *this = Held(other); }
    Held(Held&&) noexcept = default;
    Held& operator=(Held&&) noexcept = default;
    ~Held() = default;

    /// Adopts or borrows an object. Setting the one that is already kept alive here does nothing.
    void reset(T* object, bool own) {
        if (object == get() && !isBorrowed()) return;
        if (own)
            object_ = Owned(object);
        else
            object_ = object;
    }

    void share(std::shared_ptr<T> object) { object_ = std::move(object); }

    [[nodiscard]] T* get() const {
        return std::visit([](const auto& pointer) -> T* { return std::to_address(pointer); },
                          object_);
    }

    /// The object, for changing. A shared one is first replaced by a private copy.
    [[nodiscard]] T* edit() {
        if (std::holds_alternative<Shared>(object_)) object_ = std::make_unique<T>(*get());
        return get();
    }

    /// A copy that does not depend on a borrowed object staying alive.
    [[nodiscard]] Held detached() const {
        Held copy(*this);
        if (isBorrowed() && get()) copy.object_ = std::make_unique<T>(*get());
        return copy;
    }

private:
    using Owned = std::unique_ptr<T>;
    using Shared = std::shared_ptr<T>;

    [[nodiscard]] bool isBorrowed() const { return std::holds_alternative<T*>(object_); }
    [[nodiscard]] bool isOwned() const { return std::holds_alternative<Owned>(object_) && get(); }

    std::variant<T*, Owned, Shared> object_;
};

/// A Held whose copies own a clone even of a borrowed object.
template <typename T>
class HeldByValue : public Held<T> {
public:
    HeldByValue() = default;
    HeldByValue(const HeldByValue& other) : Held<T>(other.detached()) {}
    HeldByValue& operator=(const HeldByValue& other) { return *this = HeldByValue(other); }
    HeldByValue(HeldByValue&&) noexcept = default;
    HeldByValue& operator=(HeldByValue&&) noexcept = default;
    ~HeldByValue() = default;
};

}  // namespace Ledgerloom
