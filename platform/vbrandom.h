// The system's 24-bit random generator, behind an interface so tests can script it.
#pragma once

#include <cstdint>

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

}  // namespace zr
