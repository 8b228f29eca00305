#pragma once

/// Lets keys and the first controller work the open pause menu. It runs on GUI events, since no step runs meanwhile.
void navigatePauseMenu();
