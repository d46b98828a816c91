PROCEDURE OstravelDLL_SaveIndividualResultEntries(
    :RequestNum, :LowLimit, :HighLimit, :Unit, :NumericResult, :Result, :Unused7, :Unused8, :Unused9, :Unused10,
    :Unused11, :Unused12, :Unused13, :Remarks, :AccessionNum, :Submitted, :LRATime, :LineText, :Position, :ExamID,
    :RowRemarks, :Unused22, :LineTextAgain, :ResultColumn, :Method, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

-- Outside a specific format an examination has one result, also when its row has moved since the last save.
DELETE FROM tbLabResultEntry WHERE RequestNum = :RequestNum AND ExamID = :ExamID AND ResultColumn = 0;

REPLACE INTO tbLabResultEntry
VALUES (:RequestNum, :ExamID, CAST(ifnull(:ResultColumn, 0) AS INTEGER), CAST(ifnull(:Position, 0) AS INTEGER),
        :LineText, :Result, :NumericResult, :Unit, :LowLimit, :HighLimit, :RowRemarks);
