-- Parameters that are named by their position carry constants that the stock card here does not keep.
PROCEDURE Drug_AddStockCard(
    :Arg1, :MachineRef, :ChargeRef, :ItemCode, :TransDate DATETIME, :Arg6, :RefNum, :Quantity, :Arg9, :Amount, :UserID,
    :Arg12, :Arg13, :Arg14, :Arg15, :LocationID, :Arg17, :Arg18, :Arg19, :Arg20, :Arg21, :Arg22, :Arg23, :Arg24, :Arg25,
    :Arg26, :Arg27, :Arg28, :Arg29, :Arg30, :Arg31, :Arg32, :Arg33
);

INSERT INTO tbStockCard
VALUES (:MachineRef, :ChargeRef, :RefNum, :ItemCode, :TransDate, :Quantity, :Amount, :UserID, :LocationID);
