PROCEDURE Lab_SaveWithCutOff(
    :AccessionNum, :Submitted, :LRATime, :RequestNum, :ExamCode, :FormType, :ExamName, :PatientValue, :CutOffValue,
    :Result, :Remarks, :Position, :ProfNum, :Method, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultCutOff
VALUES (:RequestNum, :ExamCode, :FormType, :ExamName, :PatientValue, :CutOffValue, :Result, :ProfNum, :Position);
