// A value or an error, for the layer's inner code (C++20 has no std::expected).
#pragma once

#include <cassert>
#include <concepts>
#include <utility>
#include <variant>

namespace winsys {

// Gives the error a type of its own, so that a Result whose value and error are both, say, strings
// can tell which one it is built from.
template <typename E>
struct Failure {
    E error;
};

// E is deduced by value: fail("text") makes a Failure of const char*, which the converting
// constructors below turn into a std::string error.
template <typename E>
Failure<E> fail(E error) {
    return Failure<E>{error};
}

template <typename T, typename E>
class [[nodiscard]] Result {
  public:
    // The alternative is picked by index, not by type, which keeps this valid when T and E are the
    // same.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}
    template <typename U>
        requires(!std::same_as<U, E> && std::convertible_to<U, E>)
    Result(Failure<U> failure) : state_(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // With asserts compiled out, std::get throws bad_variant_access on a failure.
    T& value() {
        assert(ok());
        return std::get<0>(state_);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(state_);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    E error() const {
        assert(!ok());
        return std::get<1>(state_);
    }

  private:
    std::variant<T, E> state_;
};

// Success or an error, nothing to carry.
template <typename E>
class [[nodiscard]] Status {
  public:
    Status() = default;
    Status(Failure<E> failure) : failed_(true), error_(std::move(failure.error)) {}
    template <typename U>
        requires(!std::same_as<U, E> && std::convertible_to<U, E>)
    Status(Failure<U> failure) : failed_(true), error_(E(std::move(failure.error))) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    E error() const {
        assert(failed_);
        return error_;
    }

  private:
    bool failed_ = false;
    // E must be default-constructible, since a success holds one too.
    E error_{};
};

} // namespace winsys
