#pragma once

// Told by the image cache about each image it loads, so that a screen above
// the media layer (the loading scene) can show the progress.
class LoadProgressListener
{
public:
    // Progress of a collection preloaded through the image cache, 0..1.
    virtual int OnLoadProgress(float fLevel) = 0;

protected:
    ~LoadProgressListener() = default;
};
