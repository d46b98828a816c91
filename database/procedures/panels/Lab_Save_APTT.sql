PROCEDURE Lab_Save_APTT(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :Method, :ControlTime, :PatientTime, :Hidden3, :Hidden4,
    :WithMixing, :INR, :Activity, :Remarks, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result1, result2, result3, result4, result5, result6, result7, result8, result9, result20
) VALUES (
    :RequestNum, :Method, :ControlTime, :PatientTime, :Hidden3, :Hidden4, :WithMixing, :INR, :Activity, :Remarks,
    :Finished
);
