#pragma once

// The texts the client's own errors carry, exactly as the app has always shown and logged them.
// "%1" stands for the request bean's class name.
namespace ErrorMessages {

inline constexpr char kNone[] = "NONE";

// Request engine (1001, 1002, 2001 to 2003).
inline constexpr char kNoRequestBean[] = "方法入参 netRequestBean 不能为空.";
inline constexpr char kNoHelper[] = "接口 [%1] 找不到与其对应的 domainBeanHelper, 客户端编程错误.";
inline constexpr char kNoUrl[] = "接口 [%1] 找不到与其对应的 url, 客户端编程错误.";
inline constexpr char kNoNetLayerHandle[] = "接口 [%1] 调用网络层模块失败, 客户端编程错误.";
inline constexpr char kNoStubAnswer[] = "调用桩数据失败(%1).";
inline constexpr char kNoResponseData[] = "服务器没有返回任何数据给客户端.";
inline constexpr char kUnpackFailed[] = "解包服务器端返回的 生数据(可能加密) 失败.";
inline constexpr char kNotDictionary[] =
    "服务器返回的数据, 不能被成功解析成 Cocoa NSDictionary(服务器和客户端约定数据交换协议可能有变化).";

// Envelope test (2006, 2007).
inline constexpr char kNoStatus[] = "服务器返回的数据中, 丢失错误码字段(status)";
inline constexpr char kNoData[] = "服务器返回的数据中, 丢失有效数据字段(data).";
// The data without a key its operation needs, or with another type there ("%1" the key).
inline constexpr char kMisshapenData[] = "服务器返回的数据中, 字段(%1)缺失或类型不符.";

// User-bearing answers (2005).
inline constexpr char kNoUserId[] = "服务器返回的数据 丢失关键字段 userId.";

// Parameter builders (1005): the wrong bean class, and a missing field (followed by its name).
inline constexpr char kBadRequestBeanClass[] = "传入的业务Bean的类型不符 !";
inline constexpr char kMissingParameterPrefix[] = "丢失关键参数 : ";

// Download target (1006).
inline constexpr char kDownloadFile[] = "创建下载文件失败!";

}  // namespace ErrorMessages
