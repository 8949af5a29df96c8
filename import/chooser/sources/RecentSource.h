#pragma once

#include <QCoro/QCoroTask>

namespace Quorbel::Controls {

class ChoosePicControlNew;
class CameraSource;

// The recent row: the camera tile, in single mode the background tile, then
// the stored recents and the newest pictures of the picture library.
class RecentSource final {
public:
    RecentSource(ChoosePicControlNew& chooser, CameraSource& camera);
    RecentSource(const RecentSource&) = delete;
    RecentSource& operator=(const RecentSource&) = delete;

    // The row's first filling: the leading tiles, then the recents.
    void Fill(bool isPhone);
    // Back to the row from another source.
    void Recent_Click();
    QCoro::Task<void> RecentGridView_ItemClick(int index);
    // A right click on a stored recent asks to delete it.
    QCoro::Task<void> recentProject_RightTapped(int index);

private:
    void FollowTiles();

    ChoosePicControlNew& m_chooser;
    CameraSource& m_camera;
};

} // namespace Quorbel::Controls
