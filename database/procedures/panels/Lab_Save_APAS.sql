PROCEDURE Lab_Save_APAS(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :APTTControl, :APTTPatient, :APTTMixing, :KCT,
    :DRVVTControl, :DRVVTPatient, :DRVVTRatio, :IgG, :IgM, :Remarks, :Method, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result6, result7, result8, result9, result10, result11, result12, result13, result14, result20
) VALUES (
    :RequestNum, :APTTControl, :APTTPatient, :APTTMixing, :KCT, :DRVVTControl, :DRVVTPatient, :DRVVTRatio, :IgG, :IgM,
    :Remarks
);
