// The auction, the cards and the play of the deal record.
#include "core/deal_record.h"

#include <algorithm>

::ContractCode TFillRecord::ContractFromAuction(const std::vector<std::string>& list) {
  Doubled = 0;
  ::ContractCode contract = PassCode;  // passed out
  std::array<std::array<bool, 5>, 4> named{};  // which seat has named which strain
  THand seat = DealerSeat;
  DeclarerSeat = DealerSeat;
  for (size_t i = 1; i < list.size(); ++i) {
    const int code = StrToBid(list[i]);
    if (code == DoubleCode || code == RedoubleCode) {
      Doubled = std::min(Doubled + 1, 2);  // a stray third double must not leave an undoubled code
    } else if (code != PassCode) {
      // a bid, and also a call that cannot be read
      Doubled = 0;
      contract = code;
      const tTrump strain = ContractStrain(code);
      if (named[PartnerOf(seat)][strain]) {
        DeclarerSeat = PartnerOf(seat);
      } else {
        named[seat][strain] = true;
        DeclarerSeat = seat;
      }
    }
    seat = NextSeat(seat);
  }
  Declarer = SeatLetter(DeclarerSeat);
  return Doubled == 1 ? contract + 36 : Doubled == 2 ? contract + 72 : contract;
}
