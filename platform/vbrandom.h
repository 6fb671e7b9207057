// The system's 24-bit random generator, behind an interface so tests can script it.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>

namespace zr {

class Random {
public:
    virtual ~Random() = default;
    // A number in [0, 1).
    virtual double Rnd() = 0;
    // Reseeds from x (the generators pass Timer); part of the old state survives.
    virtual void Randomize(double x) = 0;
};

// The runtime's 24-bit linear congruential generator.
class VbRandom final : public Random {
public:
    static constexpr std::uint32_t initialState = 0x50000;
    double Rnd() override;
    void Randomize(double x) override;
    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t s) { state_ = s & 0xFFFFFF; }

private:
    std::uint32_t state_ = initialState;
};

class RandomExhausted : public std::logic_error {
public:
    RandomExhausted() : std::logic_error("scripted Random has no more values") {}
};

// Hands out the given values in order and records the reseeds; throws when exhausted.
class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
    void push(double v) { values_.push_back(v); }
    double Rnd() override;
    void Randomize(double x) override { ++reseeds_; lastSeed_ = x; }
    std::size_t remaining() const { return values_.size(); }
    int reseeds() const { return reseeds_; }
    double lastSeed() const { return lastSeed_; }

private:
    std::deque<double> values_;
    int reseeds_ = 0;
    double lastSeed_ = 0;
};

}  // namespace zr
