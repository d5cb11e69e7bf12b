#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "picture/PictureDisplay.h"
#include "picture/PictureDrawRect.h"

class Picture;
class QByteArray;

// A picture control: draws its picture into PictureDrawRect and nothing else,
// so the rest of its box shows whatever lies beneath, earlier siblings included.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    void SetStretch(bool on);
    void SetProportional(bool on);
    void SetCenter(bool on);
    bool Stretch() const { return stretch_; }
    bool Proportional() const { return proportional_; }
    bool Center() const { return center_; }

    // Loads a picture file (see LoadPictureFile). Throws SorvitaError and then
    // keeps the picture it had.
    void LoadFromFile(const std::string& path);

    // Artwork stored with a window: no file steps. A JPEG's header is read now
    // (throws SorvitaError like a load) and it is decoded at its first draw.
    void SetJpegData(const QByteArray& data);
    void SetJpegData(std::vector<std::uint8_t> data);
    void SetBitmap(const QImage& image);
    void SetBitmapData(const QByteArray& bmpFileBytes);      ///< throws SorvitaError
    void SetPicture(std::shared_ptr<const Picture> picture); ///< nullptr empties the control
    void ClearPicture();

    bool HasPicture() const;
    int PictureWidth() const;
    int PictureHeight() const;
    std::shared_ptr<const Picture> CurrentPicture() const { return display_.Current(); }
    PictureState State() const { return display_.State(); }

    // Where the picture goes now, by the control's size and flags.
    PictureRect DrawRect() const;

    // Counters for tests and benchmarks, over the control's lifetime.
    int DecodeCount() const { return display_.DecodeCount(); }
    int ScaleCount() const { return display_.ScaleCount(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayBox Box() const;
    void Replace(std::shared_ptr<const Picture> picture);
    void DecodeOnce(); // throws SorvitaError once, when decoding fails

    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;

    PictureDisplay display_;
};
