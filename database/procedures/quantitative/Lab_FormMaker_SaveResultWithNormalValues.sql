-- The whole save of one row: the logbook row if it is missing, the header, the result, and the verification on 'Y'.
PROCEDURE Lab_FormMaker_SaveResultWithNormalValues(
    :RequestNum, :ExamCode, :Result, :NValues, :Unit, :MinValue, :MaxValue, :CResult, :CNValues, :CUnit, :CMinValue,
    :CMaxValue, :Factor, :FormType, :Position, :AccessionNum, :Remarks, :Unused, :Submitted, :LRATime, :LogbookArg,
    :UserID, :Verify, :Method, :Finished
);

EXEC OstravelDLL_SaveToLogbook SELECT :RequestNum, :LogbookArg, :UserID, :Submitted, :LRATime, :AccessionNum
WHERE NOT EXISTS (SELECT 1 FROM tbLabLogbook WHERE RequestNum = :RequestNum);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultNValues
VALUES (:RequestNum, :ExamCode, :Result, :NValues, :Unit, :MinValue, :MaxValue,
        :CResult, :CNValues, :CUnit, :CMinValue, :CMaxValue, :Factor, :FormType, :Position);

EXEC LAB_Save_VerifyResults SELECT :RequestNum, :UserID WHERE :Verify = 'Y';
