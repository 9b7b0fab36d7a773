#pragma once

// Where the floating publish button's fan stands. The text and voice buttons show in every state but
// closed.
enum PublishAnimationTypeEnum : unsigned {
  PublishAnimationTypeEnumClosed = 0,
  PublishAnimationTypeEnumShrinking = 1,
  PublishAnimationTypeEnumOpen = 2,
  PublishAnimationTypeEnumSwelling = 3,
};
