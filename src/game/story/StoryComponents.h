#pragma once

// Registers the story character's component types by name.
void RegisterStoryComponents();
