// Draws a photograph of a place as it was taken: its texels times the colour, with no light of the scene on them.
// Settings only, so it draws as the built-in unlit sprites do.
