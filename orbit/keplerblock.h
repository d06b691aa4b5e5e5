#pragma once

#include "orbit/propagate.h"
#include "orbit/sincosblock.h"

// The classic model's position solution over a block of four lanes (four
// satellites, or four steps of one): lane by lane the operations of the
// one-lane solution in the same order, Newton's iteration masked, so a lane
// that has converged keeps its values while the others go on. Internal to
// orbit, compiled by the caller once per instruction set.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

struct TPositionBlock {
  TLanes px, py, pz;     // Pos
  TLanes fx, fy, fz;     // FixedPos
  TLanes Px, Py, Pz;     // the orbit plane's axes, for the velocity
  TLanes Qx, Qy, Qz;
  TSinCosBlock ec;       // sine and cosine of the eccentric anomaly
  TLanes D;              // 1 - e cos E
};

struct TPositionInputs {
  TLanes e, perigee, node, M;
  TLanes sinI, cosI;
  TLanes a, rootQ;            // the ellipse: semi-major axis and sqrt(1 - e^2)
  TLanes thetaS, thetaC;      // the sidereal angle's sine and cosine
};

OWT_BLOCK_INLINE void SolvePositionBlock(const TPositionInputs& in, TPositionBlock& out) {
  TSinCosBlock w = SinCosBlock(in.perigee);
  TSinCosBlock node = SinCosBlock(in.node);
  out.Px = w.c * node.c - w.s * node.s * in.cosI;
  out.Py = w.c * node.s + w.s * node.c * in.cosI;
  out.Pz = w.s * in.sinI;
  out.Qx = -w.s * node.c - w.c * node.s * in.cosI;
  out.Qy = -w.s * node.s + w.c * node.c * in.cosI;
  out.Qz = w.c * in.sinI;

  const TLanes e = in.e, M = in.M;
  TSinCosBlock m = SinCosBlock(M);
  TLanes delta = e * m.s + (e * e / 2) * (2 * m.s * m.c);
  TLanes E = M + delta;
  TSinCosBlock ec = TurnBlock(m, M, delta);
  TLanes D = Splat(0.0);
  const TLaneMask all = {-1, -1, -1, -1};
  TLaneMask going = all;
  for (int step = 1;; ++step) {
    TLanes d0 = 1 - e * ec.c;
    TLanes g = E - e * ec.s - M;
    D = Select(going, d0, D);
    // A lane stops where the one-lane loop breaks: its D is this step's,
    // its E and sine and cosine stay.
    TLaneMask stops = Abs(g) <= kKeplerTolerance;
    if (step >= kKeplerMaxSteps) stops = all;
    going = going & ~stops;
    if ((going[0] | going[1] | going[2] | going[3]) == 0) break;
    TLanes d = -g / d0;
    TSinCosBlock next = TurnBlock(ec, E, d);
    ec = {Select(going, next.s, ec.s), Select(going, next.c, ec.c)};
    E = Select(going, E + d, E);
  }

  TLanes X = in.a * (ec.c - e);
  TLanes Y = in.a * in.rootQ * ec.s;
  out.px = X * out.Px + Y * out.Qx;
  out.py = X * out.Py + Y * out.Qy;
  out.pz = X * out.Pz + Y * out.Qz;
  // Turned by minus the sidereal angle, as the one-lane rotation does.
  TLanes s = -in.thetaS, c = in.thetaC;
  out.fx = out.px * c - out.py * s;
  out.fy = out.px * s + out.py * c;
  out.fz = out.pz;
  out.ec = ec;
  out.D = D;
}

#pragma GCC diagnostic pop
