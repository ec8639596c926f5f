# Generated sounds: owned by the sound generator work.
