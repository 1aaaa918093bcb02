#pragma once

// Sends a clicked interface key to the handler of its screen.
void buttonHandler(int key);
