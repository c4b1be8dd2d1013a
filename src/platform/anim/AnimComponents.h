#pragma once

// Registers Animator and Animation by name and the asset resolvers that let scene files set
// their controller and clips by resource path ("Animations/Door" for
// "Animations/Door.controller.xml" or "Animations/Door.anim.xml"). Safe to call more than once.
void RegisterAnimComponents();
