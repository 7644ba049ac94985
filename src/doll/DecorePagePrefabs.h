// The item pages of the doll maker as packaged resources: "DecoreScrolls/Decore_{n}_scrollview"
// for the 18 categories, built from the loaded catalogue. A page is a vertical scroll view with a
// grid of 155 x 155 item cells (a nothing button first where the category may be empty), each
// with the item's picture, its unlock condition, the ad badge, the NEW tag and the selection
// marks (accent frame and tick). The page stretches over the holder it is created under.
#pragma once
#include <memory>
#include <string>

namespace ds {
struct Sprite;
class View;
}  // namespace ds
class DollContent;

class DecorePagePrefabs {
  public:
    // "DecoreScrolls/Decore_{category}_scrollview".
    static std::string PagePath(int category);
    // Registers the 18 page resources (built on first load from the content loaded then).
    static void RegisterPrefabs();
    // One page for `category` as a detached tree.
    static std::unique_ptr<ds::View> BuildPage(const DollContent& content, int category);
    // The picture an item cell shows: the item sprite cut to its drawn part (the head and
    // shoulders for skins), so that preserve-aspect fills the cell. Cached per sprite.
    static std::shared_ptr<ds::Sprite> CellPicture(const ds::Sprite& sprite, int category);
};
