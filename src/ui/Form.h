#pragma once
#include <string>

#include "app/BBox.h"

// One screen or dialog.
class Form {
public:
    virtual ~Form() = default;

    void setup(int x1, int y1, int x2, int y2, int state, const std::string& title);
    void show();
    void hide();
    void draw();
    void cleanup();

    bool exists = false;
    bool visible = false;
    bool switchesState = true;
    bool drawFrame = true;
    int state = -1;
    int prevState = -1;
    std::string title;
    BBox box;
};
