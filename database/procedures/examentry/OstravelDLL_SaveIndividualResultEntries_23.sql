-- The short form's call, which has the method and the finish date in positions 22 and 23.
PROCEDURE OstravelDLL_SaveIndividualResultEntries(
    :RequestNum, :LowLimit, :HighLimit, :Unit, :NumericResult, :Result, :Unused7, :Unused8, :Unused9, :Unused10,
    :Unused11, :Unused12, :Unused13, :Remarks, :AccessionNum, :Submitted, :LRATime, :LineText, :Position, :ExamID,
    :RowRemarks, :Method, :Finished
);

EXEC OstravelDLL_SaveIndividualResultEntries
SELECT :RequestNum, :LowLimit, :HighLimit, :Unit, :NumericResult, :Result, '', '', '', '', '', '', '', :Remarks,
       :AccessionNum, :Submitted, :LRATime, :LineText, :Position, :ExamID, :RowRemarks, '', '', '', :Method, :Finished;
