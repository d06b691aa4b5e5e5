#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

// The resonance integrator's state at one of its fixed steps, with its
// rates there: each state's rates serve both the step from it and the part
// of a step that Secular takes, so they are worked out once per state.
struct TSgp4ResonanceStep {
  double xli = 0;    // resonant angle
  double xni = 0;    // mean motion
  double xndt = 0;   // dn/dt
  double xnddt = 0;  // d2n/dt2
};

// The integrator's states at its steps one way from the epoch, filled as
// far as the times asked so far have needed. A propagation is const and may
// run on several threads at once: a state once published never changes, so
// readers take the count alone and only a thread that fills takes the lock.
// Only resonant orbits hold a table.
class TSgp4KeptSteps {
public:
  static constexpr int kSize = 97;  // the epoch's state and 96 steps: 48 days

  TSgp4KeptSteps() = default;
  TSgp4KeptSteps(const TSgp4KeptSteps& other) { *this = other; }
  TSgp4KeptSteps& operator=(const TSgp4KeptSteps& other) {
    if (this == &other) return *this;
    int filled = other.Filled();
    steps_.reset();
    if (other.steps_) {
      steps_ = std::make_unique<TSgp4ResonanceStep[]>(kSize);
      std::copy_n(other.steps_.get(), filled, steps_.get());
    }
    filled_.store(filled, std::memory_order_release);
    return *this;
  }

  // A fresh table from the epoch's state.
  void Start(const TSgp4ResonanceStep& first) {
    steps_ = std::make_unique<TSgp4ResonanceStep[]>(kSize);
    steps_[0] = first;
    filled_.store(1, std::memory_order_release);
  }
  // How many states are ready; those below it may be read.
  int Filled() const { return filled_.load(std::memory_order_acquire); }
  const TSgp4ResonanceStep& operator[](int k) const { return steps_[k]; }

  // Fills the table up to state k with next(state, index) for each state
  // from the one before it, unless another thread got there first.
  template <class Next>
  void FillTo(int k, Next next) const {
    std::lock_guard<std::mutex> hold(fill_);
    int filled = filled_.load(std::memory_order_relaxed);
    for (int i = filled; i <= k; ++i) steps_[i] = next(steps_[i - 1], i - 1);
    if (k + 1 > filled) filled_.store(k + 1, std::memory_order_release);
  }

private:
  std::unique_ptr<TSgp4ResonanceStep[]> steps_;
  mutable std::atomic<int> filled_{0};
  mutable std::mutex fill_;
};
