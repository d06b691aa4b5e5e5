/*
 * Checks how a group manages its subviews: focus order, the route of keys and mouse clicks, data
 * transfer and destruction. Each test places a group in a root view, fills it with probes that
 * record what reaches them, and then calls the group directly instead of running an event loop.
 * Insertion order matters throughout, since it sets the Tab order, the layout of the data record
 * and which view lies in front.
 */
#include <cstring>

#include "tv_fixture.h"

using namespace tv;
using tvtest::TProbe;
using tvtest::TRoot;
using tvtest::TvTest;

namespace {

// Holds a few bytes of dialog data.
class TDataView : public TView {
public:
  TDataView(const TRect& r, size_t n) : TView(r), data(n, 0) {}
  size_t DataSize() override { return data.size(); }
  // Copies exactly DataSize bytes, so the caller's record must have at least that much room.
  void GetData(void* rec) override { std::memcpy(rec, data.data(), data.size()); }
  void SetData(const void* rec) override { std::memcpy(data.data(), rec, data.size()); }
  std::vector<char> data;
};

}  // namespace

using GroupTest = TvTest;

TEST_F(GroupTest, TabOrderIsInsertionOrderAndSkipsWhatCannotTakeFocus) {
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(g);
  auto* a = new TProbe(TRect(0, 0, 5, 1));
  auto* label = new TView(TRect(0, 1, 5, 2));  // not selectable
  auto* b = new TProbe(TRect(0, 2, 5, 3));
  auto* c = new TProbe(TRect(0, 3, 5, 4));
  g->Insert(a);
  g->Insert(label);
  g->Insert(b);
  g->Insert(c);
  EXPECT_EQ(g->current, c);  // the last selectable view inserted
  g->SelectNext(false);      // wraps to the first, as dialogs do after building
  EXPECT_EQ(g->current, a);
  // A disabled view is passed over in both directions: forward from a goes to c, and backward from
  // c goes to a, skipping b and the label.
  b->SetState(sfDisabled, true);
  g->SelectNext(false);
  EXPECT_EQ(g->current, c);
  g->SelectNext(true);
  EXPECT_EQ(g->current, a);
  EXPECT_TRUE(a->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(c->GetState(sfFocused));
}

TEST_F(GroupTest, FocusChangesAreBroadcastToTheOwner) {
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(g);
  auto* watcher = new TProbe(TRect(0, 5, 5, 6));
  // Must be cleared before Insert, or the watcher would take part in the focus changes it is meant
  // to observe.
  watcher->options &= static_cast<uint16_t>(~ofSelectable);
  g->Insert(watcher);
  auto* a = new TProbe(TRect(0, 0, 5, 1));
  auto* b = new TProbe(TRect(0, 1, 5, 2));
  g->Insert(a);
  g->Insert(b);
  // Inserting a and b already moved the focus, so earlier broadcasts are dropped. What remains is
  // the single step from b to a, with the release reported before the receipt.
  watcher->broadcasts.clear();
  a->Focus();
  ASSERT_EQ(watcher->broadcasts.size(), 2u);
  EXPECT_EQ(watcher->broadcasts[0], cmReleasedFocus);
  EXPECT_EQ(watcher->broadcasts[1], cmReceivedFocus);
}

TEST_F(GroupTest, AViewWithValidateCanRefuseToLoseTheFocus) {
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(g);
  auto* a = new TProbe(TRect(0, 0, 5, 1));
  auto* b = new TProbe(TRect(0, 1, 5, 2));
  g->Insert(a);
  g->Insert(b);
  a->Focus();
  // With this option the group asks a for permission, using cmReleasedFocus, before moving the
  // focus. It is set after a has the focus, and a refusal makes b's Focus return false with a
  // still current.
  a->options |= ofValidate;
  a->valid = false;
  EXPECT_FALSE(b->Focus());
  EXPECT_EQ(g->current, a);
  EXPECT_EQ(a->validAsked.back(), cmReleasedFocus);
  a->valid = true;
  EXPECT_TRUE(b->Focus());
  EXPECT_EQ(g->current, b);
}

TEST_F(GroupTest, KeysPassThePreProcessFocusedAndPostProcessViewsInOrder) {
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(g);
  auto* pre = new TProbe(TRect(0, 0, 5, 1));
  // Assigning the options outright also removes the selectable flag, so the view named focused is
  // the only one that can become current.
  pre->options = ofPreProcess;
  auto* focused = new TProbe(TRect(0, 1, 5, 2));
  auto* post = new TProbe(TRect(0, 2, 5, 3));
  post->options = ofPostProcess;
  auto* other = new TProbe(TRect(0, 3, 5, 4));
  other->options = 0;
  g->Insert(pre);
  g->Insert(focused);
  g->Insert(post);
  g->Insert(other);
  ASSERT_EQ(g->current, focused);
  TEvent e = TEvent::Key('x');
  g->HandleEvent(e);
  EXPECT_EQ(pre->keys.size(), 1u);
  EXPECT_EQ(focused->keys.size(), 1u);
  EXPECT_EQ(post->keys.size(), 1u);
  EXPECT_TRUE(other->keys.empty());
  // A focused view that takes the key ends its journey.
  focused->consumeKeys = true;
  e = TEvent::Key('y');
  g->HandleEvent(e);
  // A consumed event is marked evNothing, which stops it before the post-process view. That view
  // therefore still has only the "x".
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(focused->keys.size(), 2u);
  EXPECT_EQ(post->keys.size(), 1u);
}

TEST_F(GroupTest, MouseGoesToTheFrontmostViewUnderIt) {
  TRoot root;
  auto* g = new TGroup(TRect(10, 10, 40, 20));
  root.Insert(g);
  auto* back = new TProbe(TRect(0, 0, 10, 5));
  auto* front = new TProbe(TRect(5, 0, 15, 5));
  g->Insert(back);
  g->Insert(front);
  // Inserting front made it current, so the focus is moved to back first. Otherwise the click
  // could not show a change.
  back->Focus();
  TEvent e;
  e.what = evMouseDown;
  e.mouse.where = {16, 11};  // local (6, 1): both contain it
  e.mouse.buttons = mbLeftButton;
  g->HandleEvent(e);
  EXPECT_EQ(g->current, front);  // clicking selects
  // Set again because handling the first click may have cleared the event. The new point is local
  // (1, 1), which only back covers.
  e.what = evMouseDown;
  e.mouse.where = {11, 11};
  g->HandleEvent(e);
  EXPECT_EQ(g->current, back);
}

TEST_F(GroupTest, DataIsReadAndWrittenInSubviewOrder) {
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(g);
  auto* a = new TDataView(TRect(0, 0, 1, 1), 2);
  auto* none = new TView(TRect(0, 1, 1, 2));
  auto* b = new TDataView(TRect(0, 2, 1, 3), 3);
  g->Insert(a);
  g->Insert(none);
  g->Insert(b);
  // The plain view contributes no bytes, so the record is 2 + 0 + 3 with nothing between the
  // parts: "ab" goes to a and "cde" to b.
  EXPECT_EQ(g->DataSize(), 5u);
  const char in[5] = {'a', 'b', 'c', 'd', 'e'};
  g->SetData(in);
  EXPECT_EQ(std::string(a->data.begin(), a->data.end()), "ab");
  EXPECT_EQ(std::string(b->data.begin(), b->data.end()), "cde");
  b->data[0] = 'X';
  char out[5];
  g->GetData(out);
  // The length is given because the record has no terminator.
  EXPECT_EQ(std::string(out, 5), "abXde");
}

TEST_F(GroupTest, DeletingAGroupDeletesItsSubviews) {
  // Static because a local struct cannot use the automatic variables of the function around it.
  static int alive = 0;
  struct TCounted : TView {
    explicit TCounted(const TRect& r) : TView(r) { ++alive; }
    ~TCounted() override { --alive; }
  };
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(g);
  g->Insert(new TCounted(TRect(0, 0, 1, 1)));
  auto* inner = new TGroup(TRect(1, 1, 5, 5));
  g->Insert(inner);
  inner->Insert(new TCounted(TRect(0, 0, 1, 1)));
  EXPECT_EQ(alive, 2);
  // Deletes the inner group and its child as well, and also takes g out of root, so root is not
  // left with a pointer to a dead view.
  delete g;
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(root.Subviews().empty());
}
