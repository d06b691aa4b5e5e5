#pragma once

#include "orbit/sgp4_deep.h"
#include "orbit/vector.h"

// SGP4/SDP4: the model behind NORAD two-line and OMM mean element sets, near
// earth and deep space (resonances, lunar-solar terms), WGS-72 constants, the
// "improved" initialisation of the model's 2006 revision. Positions and
// velocities are in the model's own true-equator, mean-equinox frame.

// A mean element set as published. Angles in radians.
struct TSgp4Elements {
  double epochJd = 0;        // Julian date (UTC) of the epoch, whole part
  double epochJdFrac = 0;    // and fraction, kept apart for precision
  double bstar = 0;          // drag term, 1/earth radii
  double inclination = 0;
  double ascNode = 0;
  double eccentricity = 0;
  double argPerigee = 0;
  double meanAnomaly = 0;
  double meanMotion = 0;     // revolutions per day, as published (Kozai)
};

// Error codes of the 2006 revision; 0 is success.
enum : int {
  kSgp4Ok = 0,
  kSgp4BadEccentricity = 1,     // mean eccentricity outside [0, 1) (or below -0.001); from Init
                                // also for any element that is not a finite number
  kSgp4BadMeanMotion = 2,       // mean motion not above zero
  kSgp4BadPerturbedEcc = 3,     // perturbed eccentricity outside [0, 1]
  kSgp4BadSemiLatus = 4,        // semi-latus rectum below zero
  kSgp4Decayed = 6,             // orbit has decayed (radius below one earth radius)
  // Not one of the revision's: a time that is not a number or more than
  // 200 years from the epoch, where the resonance integrator would run on
  // for ever.
  kSgp4BadTime = 7,
};

// The secular (mean) elements after the secular update at a time: what the
// program stores per point in place of the classic advanced elements.
struct TSgp4Mean {
  double meanMotion = 0;   // revolutions per day: the model's own (Brouwer) mean
                           // motion, within about 0.1% of the published one
  double eccentricity = 0;
  double inclination = 0;
  double ascNode = 0;      // radians, [0, 2pi)
  double argPerigee = 0;   // radians, [0, 2pi)
  double meanAnomaly = 0;  // radians, [0, 2pi)
};

// One satellite's model: made once from an element set (every per-orbit
// constant is worked out there), then evaluated at any time. Propagate
// allocates nothing and changes nothing, so one model can be read from
// several threads. About 1.3 kB, most of it the resonance integrator's
// kept states.
class TSgp4 {
public:
  TSgp4() = default;
  // Returns the error code of the initialisation (and keeps it as Error()):
  // the elements' own checks, then the model's run at the epoch. After a
  // failed Init, Propagate returns the same code with zero vectors.
  int Init(const TSgp4Elements& elements);
  int Error() const;
  bool DeepSpace() const;

  // Position (km) and velocity (km/s) at minutes after the epoch; returns the
  // error code. Codes 1 to 4 and 7 leave pos and vel as they were; with 6 they
  // hold the state computed, below the earth's surface.
  int Propagate(double minutesSinceEpoch, TVector& pos, TVector& vel, TSgp4Mean* mean = nullptr) const;

  // Near earth only (false for deep space or a failed Init): the sine and
  // cosine of the mean inclination and the mean node at minutes after the
  // epoch, the plane the short-period terms tilt the orbit's from.
  bool MeanPlane(double minutes, double& sinIncl, double& cosIncl, double& node) const;
  // Over [t0, t1] minutes, near earth only: what every time of the span
  // keeps to. False where that is not sure.
  struct TSpan {
    double amLo, amHi;  // the mean semi-major axis, earth radii
    double eHi;         // the eccentricity with the long-period terms
    double rLo, rHi;    // every position's distance from the centre, earth radii
    double nodeRate;    // the most the mean node turns, radians a minute
    double stray;       // the most a position's direction strays from the mean plane of its time, radians
    double speed;       // the most a position moves, inertial, earth radii a minute
    // How fast a position's direction goes round the mean plane's normal,
    // forward, measured from the mean node: between turnLo and turnHi
    // radians a minute (turnLo 0 where no such bound is sure).
    double turnLo, turnHi;
  };
  bool SpanOf(double t0, double t1, TSpan& span) const;

private:
  // span.speed, with span.turnLo and span.turnHi.
  void SpeedBound(double t0, double t1, TSpan& span, double tempaHi, double plLo) const;

  // The four-lane kernels (sgp4batch.cpp) read the constants.
  friend struct TSgp4Lanes;

  int error_ = kSgp4BadMeanMotion;
  bool deep_ = false;
  // Drag is modelled in its simple form (low perigee, or deep space).
  bool simple_ = false;

  // The epoch's mean elements (mean motion un-Kozai'd, radians per minute).
  double bstar_ = 0, ecco_ = 0, inclo_ = 0, nodeo_ = 0, argpo_ = 0, mo_ = 0, no_ = 0;
  // Secular gravity and drag.
  double mdot_ = 0, argpdot_ = 0, nodedot_ = 0, nodecf_ = 0;
  double cc1_ = 0, cc4_ = 0, cc5_ = 0, t2cof_ = 0, t3cof_ = 0, t4cof_ = 0, t5cof_ = 0;
  double d2_ = 0, d3_ = 0, d4_ = 0, eta_ = 0, delmo_ = 0, sinmao_ = 0, omgcof_ = 0, xmcof_ = 0;
  // Long- and short-period terms at the epoch's inclination.
  double aycof_ = 0, xlcof_ = 0, con41_ = 0, x1mth2_ = 0, x7thm1_ = 0, cosio_ = 0, sinio_ = 0;
  double ao_ = 0;  // semi-major axis, earth radii
  TSgp4Deep deepTerms_;
};
