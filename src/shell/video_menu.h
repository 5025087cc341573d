// The Video Display Menu: adapter and colour scheme.
#pragma once

void VideoDisplayMenu();
