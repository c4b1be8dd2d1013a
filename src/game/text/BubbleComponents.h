#pragma once

// Registers the typewriter text box and the speech bubbles.
void RegisterBubbleComponents();
