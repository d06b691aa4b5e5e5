// The classic model's results as they stood before the propagator seam:
// any change to their last bit is a change of the program's numbers.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "orbit/propagate.h"
#include "golden_cases.h"

namespace goldentest {
namespace {

// State (FixedPos, Pos, Vel, Heading, Time), then the advanced elements
// (Epoch, MeanMotion, AscNode, ArgPerigee, MeanAnomaly, Revolution), in the
// order of GoldenCases().
constexpr int kFields = 17;
// Hexadecimal literals give each double exactly, with no decimal rounding in between. Row i
// belongs to GoldenCases()[i]; the test checks that the counts agree but not the order, so a new
// case needs its row at the same place. The last row can be followed by hand: 11 turns a day and a
// decay of 5e-3 over 60 days give a mean motion of 11.3, and 60 * 11.3 = 678 whole turns bring the
// anomaly back to 0. Its time is 12000.75 + 60 = 12060.75, held as both Time and Epoch.
constexpr double kGolden[][kFields] = {
      {0x1.5a3a092352c27p+12, -0x1.605a5f9f34aacp+11, 0x1.57175905961a1p+11, -0x1.1e18db13c5fa8p+12, -0x1.06cab5533051cp+12, 0x1.57175905961a1p+11, 0x1.d726dfa6cfe56p+0, -0x1.577785d7d371ep+2, -0x1.497b04c144028p+2, 0x1.32afaedad8b82p+1, 0x1.351dp+14, 0x1.351dp+14, 0x1.efae147ae147bp+3, 0x1.199999999999ap+0, 0x1.199999999999ap+1, 0x1.999999999999ap-2, 0x1.519420984d7c7p+15},
      {0x1.0efd4c4d9e4bp+10, 0x1.42966e9c46e9ap+12, 0x1.0bf5126fa3014p+12, -0x1.010c6b9f42beap+10, 0x1.434cc9ba8f23bp+12, 0x1.0bf5126fa3014p+12, -0x1.5c46aea54b95bp+2, -0x1.02a3a473a40ep+2, 0x1.c851d68096ab4p+1, 0x1.da98644fac3c8p-1, 0x1.351e7ae147ae1p+14, 0x1.351e7ae147ae1p+14, 0x1.efaec6f298387p+3, 0x1.116eb1a8418f9p+0, 0x1.1ca5548936c4fp+1, 0x1.3faf9339ca878p+2, 0x1.519597096222cp+15},
      {-0x1.012121e756edcp+12, -0x1.2346018511d68p+11, -0x1.3191502088eedp+12, 0x1.0e25d31c826bp+12, 0x1.df187bd44a1e9p+10, -0x1.3191502088eedp+12, -0x1.01843c3177eedp-1, 0x1.d00fbda9eff05p+2, 0x1.32df7b02c7771p+1, 0x1.1a758aaa5f037p+0, 0x1.3510333333333p+14, 0x1.3510333333333p+14, 0x1.efa80cf9e3865p+3, 0x1.603d1c9078402p+0, 0x1.fe83f97f10766p+0, 0x1.90877845cd98p+1, 0x1.5194fefc1b821p+15},
      {0x1.326fea69690e5p+12, -0x1.3983973b7cc44p+9, 0x1.23b0ef016d639p+12, 0x1.1014158fbb363p+12, -0x1.24a9a15190e3ep+11, 0x1.23b0ef016d639p+12, 0x1.606a69a9240e3p+2, 0x1.1d49551b05a4bp+2, -0x1.7348f718fe718p+1, 0x1.0f378e7e6b68p+1, 0x1.35d18p+14, 0x1.35d18p+14, 0x1.f0031a4bdba0ap+3, -0x1.65421599d292ep+1, 0x1.468889ba59154p+2, 0x1.a0cdc9234fp+1, 0x1.51950958776dep+15},
      {-0x1.471a768472e59p+12, -0x1.a16c50c8e2d4p+5, 0x1.0c92953085d43p+12, 0x1.4f96b971c866fp+10, -0x1.3c2d8fb7c3351p+12, 0x1.0c92953085d43p+12, 0x1.4d61d9a67515cp+2, 0x1.18c3adb5f628bp+2, 0x1.c40a2733ca72ap+1, 0x1.dd51d8464f515p-1, 0x1.3b5fp+14, 0x1.3b5fp+14, 0x1.f2a0afa2f05a7p+3, -0x1.0b7a372b3d3efp+5, 0x1.bf4fdc12c4869p+4, 0x1.19c6a94b54p+2, 0x1.519566c4b40cdp+15},
      {-0x1.0843cc53475d2p+12, 0x1.b18f8686a175ep+11, -0x1.25b353a4447c2p+12, -0x1.a0d5a40fed013p+11, 0x1.0ee8c8a2be925p+12, -0x1.25b353a4447c2p+12, 0x1.046fa19642d51p+2, -0x1.6def325e85f54p+1, -0x1.616be9813c7b8p+2, 0x1.abd2d308accc1p+1, 0x1.353a00b60b60bp+14, 0x1.353a00b60b60bp+14, 0x1.c666666666666p+3, 0x1.600031f98f17ap+2, 0x1.fff6db42dd552p-2, 0x1.ae54adbe2ad93p+1, 0x1.2c223ea067c2cp+10},
      {-0x1.e4335595396e9p+11, -0x1.5f5c68fb6f781p+12, -0x1.21be8457b91d4p+11, -0x1.5c2a5b5b0f797p+12, 0x1.ed58e83b61f56p+11, -0x1.21be8457b91d4p+11, 0x1.4e89f8127dccfp+1, -0x1.963da03536fa8p-2, -0x1.bc8d0b8e037f7p+2, 0x1.a6a8a474fc81p+1, 0x1.356dp+14, 0x1.356dp+14, 0x1.c666666666666p+3, 0x1.6e00220edf3a2p+2, -0x1.1f85b9482ac88p-3, 0x1.ce9cc553a04p+1, 0x1.2c24d0431b8cfp+10},
      {-0x1.f3241b2c94bdp+13, 0x1.97c6565ddc1e6p+13, 0x1.11a515a55f10dp+14, -0x1.5c153a23f1515p+12, -0x1.364b7be78e279p+14, 0x1.11a515a55f10dp+14, 0x1.4d6acf692b3b3p+0, -0x1.18aa7dc16c5cdp+0, 0x1.b31f1bb0acc1dp+1, 0x1.427f12175b64fp-1, 0x1.33d0666666666p+14, 0x1.33d0666666666p+14, 0x1.00c49acf23bf2p+1, 0x1.fff88ac9d58b8p+1, 0x1.2ccccf66edb74p+2, 0x1.c123309cf0fb8p-1, 0x1.38823bdc0d284p+12},
      {-0x1.e8aa19220c39bp+13, 0x1.a07db085cbc9p+13, 0x1.3704a87294506p+15, 0x1.1c143a2f9451dp+14, -0x1.2b16bdd5235cep+13, 0x1.3704a87294506p+15, 0x1.9705b58a8c156p-1, 0x1.5707aa2718d0ep+0, -0x1.3264733ef420ap-1, 0x1.c9c07bb1308c2p+0, 0x1.33ed333333333p+14, 0x1.33ed333333333p+14, 0x1.00c45e6941e2fp+1, 0x1.fddf938de4a59p+1, 0x1.2ccd8ac02fa72p+2, 0x1.d4af2170d9acp+1, 0x1.388952fd11041p+12},
      {0x1.21fcb74bc162p+12, -0x1.4762172b9e01bp+15, -0x1.eed686d0d40dbp+4, 0x1.f84c1dde5fe18p+14, -0x1.a7dca78836028p+14, -0x1.eed686d0d40dbp+4, 0x1.fa609b8b1b778p+0, 0x1.2d5835610415dp+1, 0x1.7d22bc825897ep-10, 0x1.9200bab0ac92ap+0, 0x1.356a8p+14, 0x1.356a8p+14, 0x1.00b0f27bb2fecp+0, 0x1.3299ff57c1f1dp-2, 0x1.9e6338474336ep-4, 0x1.4bc6b95c621d8p+2, 0x1.2cd3371fec66ap+8},
      {0x1.245cd37facf5ap+12, -0x1.475ffd2d7a941p+15, 0x1.265b15b814af8p+5, -0x1.9688e181539bap+13, 0x1.395674167f9acp+15, 0x1.265b15b814af8p+5, -0x1.76625ba9f10c1p+1, -0x1.e568922d89efbp-1, -0x1.21da9d3396128p-16, 0x1.92201679e2fe2p+0, 0x1.34e88p+14, 0x1.34e88p+14, 0x1.00b0f27bb2fecp+0, 0x1.3a61a17c8244p-2, 0x1.60262975a63bp-4, 0x1.7db63d13de1p+0, 0x1.2c3cc057382d4p+8},
      {-0x1.046e0ea340dacp+13, 0x1.87c721c01ca81p+13, -0x1.f246a94acbd3cp+12, 0x1.85497d2995c26p+13, 0x1.08237c6fa41c6p+13, -0x1.f246a94acbd3cp+12, -0x1.5a14c8afcd30dp+2, -0x1.6ace4c746eeaep-1, 0x1.6fd8c7b2aa341p+1, 0x1.78c25a8ae003ap+0, 0x1.3529333333333p+14, 0x1.3529333333333p+14, 0x1.ccd12018a43bbp-1, 0x1.f1cfcd41be121p+0, 0x1.1719916db11f9p+0, 0x1.894dceb1cab18p+2, 0x1.5f4c526cdab49p+3},
      {0x1.b66a435c7cd1cp+12, -0x1.e4b976e453c16p+10, 0x1.36427296d3588p+9, -0x1.a43fc47853154p+12, -0x1.5c0ad24d94316p+11, 0x1.36427296d3588p+9, -0x1.e64e546ed787p-3, -0x1.37d4bb1afe49bp+0, -0x1.d35a3b90f8c1ap+2, 0x1.802fbe5503695p+1, 0x1.0a4p+13, 0x1.0a4p+13, 0x1.b978d4fdf3b65p+3, 0x1.9e49810e4b1dep-2, 0x1.054dd129d7edp+1, 0x1.fea406de8d8p-1, 0x1.8494515800d7ap+9},
      {0x1.ba70c2838fd48p+12, -0x1.d0f12e4ffdf7cp+11, 0x1.77c220ac39ec1p+10, 0x1.ec7093cd83679p+12, -0x1.55bf493912a45p+10, 0x1.77c220ac39ec1p+10, -0x1.ddc66c4ea599dp-3, -0x1.745b720c57d71p+2, -0x1.04631730e1fb5p+2, 0x1.05c645acd167p+2, 0x1.78e6p+13, 0x1.78e6p+13, 0x1.699999999999ap+3, 0x1.200767a0e8991p+3, 0x1.239c123a4c02ap+3, 0x0p+0, 0x1.8cp+6},
};

// Stands in the column order of kGolden and of got below. The names only label failures, so a
// swapped pair here would not fail the test but would blame the wrong field.
const char* const kFieldNames[kFields] = {"FixedPos.x", "FixedPos.y", "FixedPos.z", "Pos.x",   "Pos.y",
                                          "Pos.z",      "Vel.x",      "Vel.y",      "Vel.z",   "Heading",
                                          "Time",       "Epoch",      "MeanMotion", "AscNode", "ArgPerigee",
                                          "MeanAnomaly", "Revolution"};

TEST(ClassicGolden, ComputeStateKeepsEveryBitOfItsResults) {
  // Has to stop the test, not just report: the loop counts by GoldenCases() and would read past
  // the end of kGolden if the table had fewer rows.
  ASSERT_EQ(std::size(kGolden), GoldenCases().size());
  for (std::size_t i = 0; i < GoldenCases().size(); ++i) {
    const TGoldenCase& c = GoldenCases()[i];
    // Several cases share a name, such as the five LOW ones, so the time is needed to tell which
    // row failed.
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.dt) + " days");
    // The advanced elements go to a record of their own, which leaves e as the untouched input for
    // the comparisons at the end of the loop.
    TSatElements e = GoldenElements(c), adv;
    TSatState st;
    // The time passed is a day on the same scale as the epoch, not an interval: for the second LOW
    // case it is 19783.25 + 0.37 = 19783.62.
    ComputeState(e, e.Epoch + c.dt, st, adv);
    // The order must be that of the table's columns, since values are matched by place alone.
    // Pos.z repeats FixedPos.z in all the rows, because the turn between the two frames is about
    // the z axis.
    const double got[kFields] = {st.FixedPos.x, st.FixedPos.y, st.FixedPos.z, st.Pos.x, st.Pos.y, st.Pos.z,
                                 st.Vel.x,      st.Vel.y,      st.Vel.z,      st.Heading, st.Time,
                                 adv.Epoch,     adv.MeanMotion, adv.AscNode,  adv.ArgPerigee, adv.MeanAnomaly,
                                 adv.Revolution};
    // Comparing the bits is stricter than comparing the doubles: 0.0 and -0.0 would be equal as
    // values, and a NaN would not even equal itself. The price is that a build switch which fuses
    // a multiply with an add can fail this test with the source unchanged. A mismatch does not end
    // the loop, so one run lists all the fields that moved, in hexadecimal that shows how far down
    // the difference lies.
    for (int k = 0; k < kFields; ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(kGolden[i][k]), std::bit_cast<std::uint64_t>(got[k]))
          << kFieldNames[k] << ": " << std::hexfloat << kGolden[i][k] << " != " << got[k];
    // The record fields that do not move are copied as they are.
    EXPECT_TRUE(adv.Name == e.Name && adv.Catalog == e.Catalog);
    // These three are held against the input record, so the table needs no columns for them.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(adv.Inclination), std::bit_cast<std::uint64_t>(e.Inclination));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(adv.Eccentricity), std::bit_cast<std::uint64_t>(e.Eccentricity));
    // Decay stays the given rate even though MeanMotion has already been moved by it.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(adv.Decay), std::bit_cast<std::uint64_t>(e.Decay));
  }
}

}  // namespace
}  // namespace goldentest
