# The game's licence terms, in the one place they are kept: the package's
# copyright file and the AppStream metadata are made from these words. No
# licence has been chosen; choosing one is the owner's decision, and changes
# only this file.
set(VELMOR_COPYRIGHT_HOLDER "The makers of Velmor: A Pageant of Blood and Coin")
# The SPDX expression for the game itself.
set(VELMOR_PROJECT_LICENSE "LicenseRef-proprietary")
# The terms, as the copyright file states them.
set(VELMOR_LICENSE_TEXT "All rights reserved. No licence to copy, change or pass on this game, its code or its data has been granted.")
# The metadata files themselves are free for anyone to use, as such files usually are.
set(VELMOR_METADATA_LICENSE "CC0-1.0")
