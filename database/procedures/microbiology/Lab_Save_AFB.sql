PROCEDURE Lab_Save_AFB(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :Specimen, :Take1, :Take2, :Take3,
    :Submission1, :Submission2, :Submission3, :Remarks, :Method, :Finished,
    :Appearance1, :Appearance2, :Appearance3, :Reading1, :Reading2, :Reading3, :Diagnosis, :Unused
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result1, result2, result3, result4, result5, result6, result7, result8, result9, result10,
    result11, result12, result13, result14, result15, result16, result17
) VALUES (
    :RequestNum, :Specimen, :Take1, :Take2, :Take3, :Submission1, :Submission2, :Submission3, :Remarks, :Method,
    :Finished, :Appearance1, :Appearance2, :Appearance3, :Reading1, :Reading2, :Reading3, :Diagnosis
);
