PROCEDURE Lab_Save_Typhidot(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :Result, :Interpretation, :Remarks, :Method, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (RequestNum, result1, result2, result20)
VALUES (:RequestNum, :Result, :Interpretation, :Remarks);
