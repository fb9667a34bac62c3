#pragma once
// What a training match adds to the match scene: the training set-up, the tutorial's pop-up (an
// instruction line and an error line over the court) and the dunk zone's floor marking. Built in
// every match scene; outside training the pop-up hides itself at its start.
namespace engine {
class World;
}

void addTrainingToMatch(engine::World& world);
