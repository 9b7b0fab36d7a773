#pragma once

// The kind of a post detail's model: which content cell, title and buttons the detail screen shows.
enum DetailViewModelTypeEnum : int {
  DetailViewModelTypeEnumNews = 0,
  DetailViewModelTypeEnumImages = 1,
  DetailViewModelTypeEnumStar = 2,
  DetailViewModelTypeEnumFans = 3,
  DetailViewModelTypeEnumTopic = 4,
  DetailViewModelTypeEnumVoice = 5,
};
