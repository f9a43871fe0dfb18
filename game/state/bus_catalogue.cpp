/*
 * Holds the table of buses and maps a bus number to its entry and to its driving slot. A row's
 * position is its number, row 0 being bus 1, so inserting or reordering rows changes which bus a
 * saved number means. The table is constant and lives as long as the program, so the references
 * and spans handed out stay valid.
 */
#include "game/state/bus_catalogue.hpp"

#include <array>

#include "platform/art/palette.hpp"

namespace game {

namespace {

using cb::palette::hex;

// Prices climb past what the first levels pay (500 × the level), so the later buses are
// bought with the rewards of the later levels.
constexpr std::array<BusType, kBusCount> kBuses{{
    {"City Hopper", 0, hex(0xe8b923), "CityBus", 0,
     "The trusty 12 m city bus. Forgiving brakes and an easy turn: the one every driver starts "
     "with."},
    {"Midi Runner", 1, hex(0x2d7dd2), "MidiBus", 1500,
     "A 10 m midibus that squeezes through the old town. Turns tight, tops out early."},
    {"Green Line Hybrid", 2, hex(0x3fa34d), "HybridBus", 3000,
     "Electric pull from a standstill and strong regenerative brakes. Quiet and quick between "
     "stops."},
    {"Red Express", 3, hex(0xd1342f), "ExpressBus", 5000,
     "The fastest of the single deckers, on firm suspension for the ring road."},
    {"Metro Bendy", 4, hex(0xf08a24), "ArticulatedBus", 8000,
     "18 m and articulated: a whole crowd on board. Swing wide at every corner."},
    {"Double Decker", 5, hex(0xc8202f), "DoubleDecker", 12000,
     "Two decks and a view over the traffic. Tall, so it leans; take the bends gently."},
    {"Night Owl", 6, hex(0x283b8f), "NightArticulated", 16000,
     "An articulated night liner with a stronger engine and brighter lamps for the late routes."},
    {"Intercity Coach", 7, hex(0xeef1f2), "Coach", 22000,
     "A 14 m coach with soft suspension and the highest top speed in the garage."},
    {"Sightseer", 8, hex(0x1f8a70), "OpenTopDecker", 30000,
     "Open-top double decker for the city tour: smooth, steady and admired at every stop."},
    {"Royal Liner", 9, hex(0x5b2a86), "RoyalLiner", 40000,
     "The garage's flagship: a three-axle double-deck coach, heavy and powerful."},
}};

}  // namespace

std::span<const BusType, kBusCount> busCatalogue() { return kBuses; }

// The number must be 1 to 10; otherwise at() throws std::out_of_range. That covers 0 too, since -1
// converts to a huge index.
const BusType& busType(int number) { return kBuses.at(static_cast<std::size_t>(number - 1)); }

int busSlot(int selectedBus) {
  if (selectedBus < 1 || selectedBus > kBusCount) return selectedBus;
  // Taking one off before the remainder keeps slot 4 reachable: bus 4 gives 3 % 4 + 1 = 4, bus 7
  // gives 6 % 4 + 1 = 3 and bus 10 gives 9 % 4 + 1 = 2.
  return (selectedBus - 1) % kBusSlots + 1;
}

}  // namespace game
