// The scheduler's settings as the quiz uses them, for the tools that check it against ts-fsrs:
// desired retention 0.9, no fuzz, learning steps 1 and 10 minutes, relearning step 10 minutes,
// maximum interval 36500 days (the 21 default parameters unless a tool gives others).
"use strict";

module.exports = {
  request_retention: 0.9,
  maximum_interval: 36500,
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: ["1m", "10m"],
  relearning_steps: ["10m"],
};
